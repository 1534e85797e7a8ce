#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace varnholt {

// The find bar under a message pane: the text to find, the count of its matches, and the
// buttons for the next and previous match. It only asks; the pane finds.
class FindBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBar)

public:
    explicit FindBar(QWidget *parent = nullptr);

    QString text() const;
    // Shows the bar with its text selected and the focus in it.
    void open();
    void setCount(const QString &count);
    QString count() const;

Q_SIGNALS:
    void textChanged(const QString &text);
    void next();
    void previous();
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_text;
    QLabel *m_count;
};

} // namespace varnholt
