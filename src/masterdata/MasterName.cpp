/*
 * Turns a control character in a name into an error problem naming the field and the edit to
 * focus.
 */
#include "MasterName.h"
#include "TextUtil.h"

std::optional<EntryProblem> MasterName::refusal(const QString& name, const QString& label, const QString& focus)
{
    if (!HasControlChars(name))
        return std::nullopt;
    return EntryProblem{label + QStringLiteral("不能含有换行、制表符等控制字符！请检查。"), QStringLiteral("提示"),
                        Mb::Ok | Mb::IconError, focus};
}
