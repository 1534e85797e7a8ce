// The reference for the program's start: a bare Qt main window of the same size, in the
// same environment, reporting its first paint the same way as varnholt_bench_host.

#include "common.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    bench::mark("main");
    QApplication application(argc, argv);
    bench::mark("qapp");
    bench::FirstPaintReporter reporter(true);
    application.installEventFilter(&reporter);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    const QStringList args = QApplication::arguments();
    const qsizetype size = args.indexOf(QStringLiteral("--size"));
    if (size > 0 && size + 2 < args.size())
        window.resize(args[size + 1].toInt(), args[size + 2].toInt());
    window.show();
    bench::mark("shown");
    return QApplication::exec();
}
