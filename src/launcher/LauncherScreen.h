// The controls of the launcher, on a card in the middle of the program window. ZUNMobile gives them their meaning.
#pragma once

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zun {

// A block that moves to and fro in a track, one step at a time.
class ProgressTrack final : public QWidget {
public:
    ProgressTrack();

    void advance();
    void rest();

private:
    void paintEvent(QPaintEvent*) override;

    std::optional<int> m_blockLeft;
    int m_progStep = 20;
};

class LauncherScreen final : public QWidget {
public:
    LauncherScreen();

    void setBackgroundFill(const QColor& colour);

    QLineEdit* const online;
    QLineEdit* const offline;
    QRadioButton* const prodMode;
    QRadioButton* const testMode;
    QRadioButton* const devMode;
    QCheckBox* const largeFont;
    QCheckBox* const showLog;
    QPushButton* const runOnlineButn;
    QPushButton* const runOfflineButn;
    QPushButton* const exitButn;
    QLabel* const status;
    QLabel* const feedback;
    ProgressTrack* const progress;

private:
    QLayout* makeForm();
    QLayout* makeButtons();
    void paintEvent(QPaintEvent*) override;

    QWidget* const m_card;
    QColor m_backgroundFill;
};

} // namespace zun
