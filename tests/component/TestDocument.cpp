#include "TestDocument.h"

#include "framework/StandardCommands.h"

namespace varnholt::test {

TestDocument::TestDocument()
{
    // Answered by the document, as the connection document answers them.
    bindCommand(cmd::FileClose, [this] { closeDocument(); });
    bindCommand(cmd::FileSave, [] {});
}

bool TestDocument::onOpenDocument(const QString &path)
{
    opened.append(path);
    return !path.contains(QLatin1String("fail"));
}

TestView::TestView(Document *document)
    : View(document)
{
    // Answered by the view, as the message pane answers them.
    bindCommand(cmd::FilePrint, [] {});
    bindCommand(cmd::FilePrintDirect, [] {});
    bindCommand(cmd::FilePrintPreview, [] {});
}

} // namespace varnholt::test
