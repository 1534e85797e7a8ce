#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/TrayIcon.h"
#include "gui/framework/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

constexpr int kTimeoutMs = 20000;

// What Qt shows for a text handed to it in this format: a text it takes for rich text is
// laid out as a document, whose markup is no longer there to see.
QString shown(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Phase)

// Text that comes from outside (the client's control channel, file names) is shown as it is
// written, wherever it is shown, against our stand-in for openvpn that sends what it is told.
class TestOutsideText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void markupIsShownAsWritten_data();
    void markupIsShownAsWritten();
    void warningIsShownAsWritten();

private:
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestOutsideText::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    QVERIFY(m_main->start());
}

void TestOutsideText::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

void TestOutsideText::markupIsShownAsWritten_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("literal");

    // An image from /dev/zero would be read until memory runs out; from a FIFO, for ever.
    QTest::newRow("addresses") << QStringLiteral("vpn.ovpn")
                               << QByteArray("tell >STATE:1797358932,CONNECTED,SUCCESS,<b>10.8.0.2</b>,"
                                             "<img src=\"file:///dev/zero\">,11940,,\npause\n")
                               << Phase::Connected << QStringLiteral("<img src=\"file:///dev/zero\">");
    QTest::newRow("reason") << QStringLiteral("vpn.ovpn")
                            << QByteArray("tell >STATE:1797358932,RECONNECTING,<i>ping-restart</i>,,,,,\npause\n")
                            << Phase::Reconnecting << QStringLiteral("<i>ping-restart</i>");
    QTest::newRow("entity") << QStringLiteral("vpn.ovpn")
                            << QByteArray("tell >STATE:1797358932,RECONNECTING,&lt;&amp;,,,,,\npause\n")
                            << Phase::Reconnecting << QStringLiteral("&lt;&amp;");
    QTest::newRow("file name") << QStringLiteral("<b>office&lt;.ovpn")
                               << QByteArray("tell >STATE:1797358932,RECONNECTING,<u>ping-restart</u>,,,,,\npause\n")
                               << Phase::Reconnecting << QStringLiteral("<u>ping-restart</u>");
}

void TestOutsideText::markupIsShownAsWritten()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, script);
    QFETCH(Phase, phase);
    QFETCH(QString, literal);
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(fileName, script));
    QVERIFY(doc);
    QVERIFY(reaches(doc, phase, kTimeoutMs));
    const QString status = doc->statusText();
    QVERIFY2(status.contains(literal), qPrintable(status));

    // The status line under the page, its tooltip, and the status bar of the main window.
    QMdiSubWindow *window = m_main->frame()->findChild<QMdiArea *>()->activeSubWindow();
    QVERIFY(window);
    const auto *line = window->findChild<QLabel *>(QStringLiteral("frameStatus"));
    QVERIFY(line);
    QTRY_COMPARE(line->text(), status);
    QCOMPARE(shown(line->text(), line->textFormat()), status);
    // Qt guesses the format of a tooltip.
    QCOMPARE(shown(line->toolTip(), Qt::AutoText), status);
    const auto *bar = m_main->frame()->statusBar()->findChild<QLabel *>(QStringLiteral("documentStatus"));
    QVERIFY(bar);
    QTRY_COMPARE(bar->text(), status);
    QCOMPARE(shown(bar->text(), bar->textFormat()), status);

    // The notification icon's tip.
    const QString tip = m_main->frame()->trayIcon()->systemTrayIcon()->toolTip();
    QVERIFY2(tip.contains(fileName), qPrintable(tip));
    QCOMPARE(shown(tip, Qt::AutoText), tip);
}

void TestOutsideText::warningIsShownAsWritten()
{
    // A failed save names the file the user chose, which may hold anything.
    const QString text = QStringLiteral("The log could not be saved to /tmp/<b>log</b>&lt;.txt: No space left on device.");
    QString label;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (const auto *shownLabel = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            label = shownLabel->text();
            format = shownLabel->textFormat();
        }
        box->done(QMessageBox::Ok);
    });
    Dialogs().warning(nullptr, text);
    QCOMPARE(label, text);
    QCOMPARE(shown(label, format), text);
}

QTEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
