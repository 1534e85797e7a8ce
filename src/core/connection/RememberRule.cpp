#include "core/connection/RememberRule.h"

namespace varnholt {

bool RememberRule::looksUp(const Question &question, bool dialogOpen) const
{
    return m_haveStore && !dialogOpen && question.isRememberable();
}

bool RememberRule::mayAnswer(const QString &configuration, const Question &question) const
{
    // After a refusal the kept password is the refused one.
    return !question.refused && !m_refused.contains(configuration);
}

RememberRule::Offer RememberRule::offer(const Question &question, Status kept)
{
    return {question.isRememberable() && kept != Status::Unavailable, kept == Status::Found};
}

RememberRule::Keep RememberRule::answered(const QString &configuration, const Question *asked, Status kept, bool ticked)
{
    // Without the box on the dialog, nothing the user did concerns the store; unticked, what
    // was kept goes.
    if (!m_haveStore || !asked || !offer(*asked, kept).offered || (!ticked && kept != Status::Found))
        return Keep::Nothing;
    m_refused.remove(configuration);
    return ticked ? Keep::Store : Keep::Forget;
}

bool RememberRule::concernsKept(const QString &refusedType)
{
    return refusedType == QStringLiteral("Auth");
}

} // namespace varnholt
