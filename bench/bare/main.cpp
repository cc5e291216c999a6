// The yardstick for start-up: an empty Qt window of the runner's size, which ends after its first paint.

#include <QApplication>
#include <QWidget>

namespace {

class Window final : public QWidget {
    void paintEvent(QPaintEvent*) override { QCoreApplication::exit(); }
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    Window window;
    window.resize(1280, 900);
    window.show();
    return QApplication::exec();
}
