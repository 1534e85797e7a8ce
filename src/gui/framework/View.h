#pragma once

#include "core/framework/CommandTarget.h"

#include <QWidget>

namespace varnholt {

class Document;

// A view of a document: the client area of a child frame.
class View : public QWidget, public CommandTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(View)

public:
    explicit View(Document *document, QWidget *parent = nullptr);
    ~View() override;

    Document *document() const { return m_document; }

private:
    Document *m_document;
};

} // namespace varnholt
