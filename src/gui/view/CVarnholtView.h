#pragma once

#include "gui/framework/View.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStaticText>

#include <functional>

class QPainter;
class QPrinter;
class QTimer;

namespace varnholt {

class CVarnholtDoc;
class Dialogs;

// The message pane of a connection window: the page of the client's messages that the
// document keeps, in green on white. Painting only lays out what the document already
// holds; it never reads from the client.
//
// The Windows view kept copies of the client's process and thread handles; here the
// document's ClientProcess is the one owner, so the view keeps only its document.
class CVarnholtView final : public View
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CVarnholtView)

public:
    using PrinterSource = std::function<QPrinter *()>;

    // dialogs and printer serve Print and Print Preview; without them those are not answered.
    explicit CVarnholtView(CVarnholtDoc *document, Dialogs *dialogs = nullptr, PrinterSource printer = {},
                           QWidget *parent = nullptr);
    // Stops the connection's client when this is the first of its views to go.
    ~CVarnholtView() override;

    // Draws the current page into rect, in logical units: the screen, the printer and the
    // preview all draw through here.
    void OnDraw(QPainter &painter, const QRect &rect) const;

    // Prints the page on printer without asking; false when printing failed.
    bool printDirect(QPrinter *printer) const;
    void OnFilePrint();
    void OnFilePrintPreview();

    static QFont paneFont();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool printPage(QPrinter *printer) const;
    void scheduleRepaint();

    CVarnholtDoc *m_pConnectionDoc;
    Dialogs *m_dialogs;
    PrinterSource m_printer;
    QTimer *m_repaintTimer;
    QElapsedTimer m_sinceLastPaint;
    qint64 m_lastPaintNs = 0;
    // The rows of the last page drawn, laid out.
    mutable QHash<QByteArray, QStaticText> m_laidOutRows;
};

} // namespace varnholt
