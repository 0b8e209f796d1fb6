#pragma once
// Rights are read from the operator's row every time they are needed, so a
// right granted or taken away applies at the next menu choice.
#include <QString>

// True when the current operator holds the right; otherwise tells the operator
// "对不起，您没有这个权限！" and returns false.
bool CheckOperatorRight(const QString& rightColumn);
// The same without a message.
bool OperatorHasRight(const QString& operatorName, const QString& rightColumn);
