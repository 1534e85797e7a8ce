#pragma once

#include <QIcon>

#include <functional>

namespace varnholt {

class ChildFrame;
class Document;

class View;

// Ties a document class to the child frame and view classes that show it.
struct DocTemplate
{
    std::function<Document *()> createDocument;
    std::function<ChildFrame *()> createFrame;
    std::function<View *(Document *)> createView;
    QIcon frameIcon;
};

} // namespace varnholt
