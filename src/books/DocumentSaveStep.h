#pragma once
// The transaction around saving a stock-in or purchase-return document: the
// headless form rethrows the database error after the rollback, the form the
// window uses shows it (or the success text) and reports whether it saved.
#include "MessageService.h"
#include "yldata.h"
#include <QString>

namespace DocumentSaveStep {

template <class Result, class Body>
Result Save(Body body)
{
    Result r;
    DM->Transaction([&] { r = body(); });
    return r;
}

template <class Result, class Body>
bool SaveWithMessages(Body body, Result* result, const QString& savedText)
{
    Result r;
    if (!DM->RunTransaction([&] { r = body(); }))
        return false;
    if (result)
        *result = r;
    MessageBox(savedText, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    return true;
}

}
