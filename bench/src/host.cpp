// The real program, started as a process of its own: what CVarnholtApp::run does, plus a
// few switches for the benchmarks.
//
//   --first-paint      print "PAINT <CLOCK_MONOTONIC ns>" at the main window's first paint
//                      and end the program (start-up benchmark)
//   --first-list-paint print "LIST-PAINT <CLOCK_MONOTONIC ns>" when the first paint of the
//                      list of connections (its entries, or its words for an empty list)
//                      has ended, and end the program
//   --print-size       print "SIZE <w> <h>" of the main window when it is first painted
//   --open CONFIG...   open these configurations once the program runs; when every
//                      window's client has printed its first line, print "READY <pids>"
//   --close-on-stdin   close the main window (as the user does) when a line arrives on
//                      stdin or stdin ends
//
// It prints "MARK main|qapp|shown <ns>" as it starts: main entered, QApplication made, main
// window shown (InitInstance done), and "LANGUAGE <name>" for the translation it loaded from
// the user's language (empty for English), from the translations folder beside it. Everything else is as in the program: closing the main window closes every connection and
// ExitInstance waits for the clients to end.

#include "common.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "core/app/Language.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/Translations.h"
#include "gui/framework/DocumentManager.h"

#include <QApplication>
#include <QEvent>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

using namespace varnholt;

namespace {

class ListPaintReporter final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const bool entries = widget->parentWidget() && widget->parentWidget()->objectName() == QLatin1String("connectionList");
        if (!entries && widget->objectName() != QLatin1String("connectionsEmpty"))
            return false;
        // The paint is done here, so that the time taken is its end.
        qApp->removeEventFilter(this);
        QCoreApplication::sendEvent(widget, event);
        std::printf("LIST-PAINT %lld\n", static_cast<long long>(bench::monotonicNs()));
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::mark("main");
    QApplication application(argc, argv);
    bench::mark("qapp");
    const QStringList args = QApplication::arguments().mid(1);
    Translations translations;
    const QString language = translations.install(preferredLanguages(QProcessEnvironment::systemEnvironment()),
                                                  Translations::folder(QCoreApplication::applicationDirPath()));
    std::printf("LANGUAGE %s\n", qPrintable(language));

    bench::FirstPaintReporter reporter(args.contains(QStringLiteral("--first-paint")));
    if (args.contains(QStringLiteral("--first-paint")))
        application.installEventFilter(&reporter);

    ListPaintReporter listReporter;
    if (args.contains(QStringLiteral("--first-list-paint")))
        application.installEventFilter(&listReporter);

    CVarnholtApp app;
    // Each client with its watchdog, as in the installed program.
    app.clients().setWatchdog(QStringLiteral(VARNHOLT_BENCH_WATCHDOG));
    if (!app.InitInstance({}))
        return app.exitCode();
    bench::mark("shown");

    if (args.contains(QStringLiteral("--print-size"))) {
        QTimer::singleShot(0, app.mainFrame(), [&app] {
            std::printf("SIZE %d %d\n", app.mainFrame()->width(), app.mainFrame()->height());
            std::fflush(stdout);
        });
    }

    QList<CVarnholtDoc *> docs;
    const qsizetype open = args.indexOf(QStringLiteral("--open"));
    if (open >= 0) {
        for (qsizetype i = open + 1; i < args.size() && !args[i].startsWith(QStringLiteral("--")); ++i) {
            auto *doc = qobject_cast<CVarnholtDoc *>(app.documentManager()->openDocumentFile(args[i]));
            if (!doc) {
                std::fprintf(stderr, "could not open %s\n", qPrintable(args[i]));
                return 1;
            }
            docs.append(doc);
        }
        auto *ready = new QTimer(&application);
        ready->setInterval(5);
        QObject::connect(ready, &QTimer::timeout, [ready, docs] {
            QByteArray pids;
            for (CVarnholtDoc *doc : docs) {
                const auto lines = doc->log().lines();
                if (lines.isEmpty() || !lines.constFirst().startsWith("started "))
                    return;
                pids += ' ' + QByteArray::number(doc->clientProcessId());
            }
            ready->stop();
            std::printf("READY%s\n", pids.constData());
            std::fflush(stdout);
        });
        ready->start();
    }

    if (args.contains(QStringLiteral("--close-on-stdin"))) {
        auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &application);
        QObject::connect(notifier, &QSocketNotifier::activated, [notifier, &app] {
            notifier->setEnabled(false);
            char buffer[256];
            (void)::read(STDIN_FILENO, buffer, sizeof buffer);
            app.mainFrame()->close();
        });
    }

    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
