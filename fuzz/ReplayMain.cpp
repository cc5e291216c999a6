// Runs a target over the given files, and over the files of the given folders, without libFuzzer.

#include "FuzzTarget.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QFileInfoList inputs;
    for (const QString& path : QCoreApplication::arguments().mid(1))
        inputs += QFileInfo(path).isDir() ? QDir(path).entryInfoList(QDir::Files) : QFileInfoList{QFileInfo(path)};

    for (const QFileInfo& input : inputs) {
        // Named first, so that the last line tells which one crashed.
        std::fprintf(stderr, "%s\n", qPrintable(input.filePath()));
        QFile file(input.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        zun::fuzz::run(file.readAll());
    }
    return inputs.isEmpty() ? 1 : 0;
}
