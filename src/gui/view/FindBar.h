#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace varnholt {

class FindController;

// The find bar under a message pane: the text to find, the count of its matches, and the
// buttons for the next and previous match. It only asks: its find controller finds, and the
// pane goes to the next and previous match.
class FindBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBar)

public:
    FindBar(FindController *find, QWidget *parent = nullptr);

    QString text() const;
    // Shows the bar with its text selected and the focus in it, and finds its text again.
    void open();
    QString count() const;

Q_SIGNALS:
    void next();
    void previous();
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closeBar();

    FindController *m_find;
    QLineEdit *m_text;
    QLabel *m_count;
};

} // namespace varnholt
