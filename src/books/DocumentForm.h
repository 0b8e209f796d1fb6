#pragma once
// The printed document of a kind: its report template and the memos the
// template's texts come from ("Meo_Ghs" ← the partner, …). The entry window,
// the manager and a reprint all print a document of the kind with it.
#include "DocumentKind.h"
#include <QList>
#include <QString>

struct DocumentForm {
    QString reportTemplate;                  // "cgrk"
    QList<DocumentColumn> memos;

    // The memos of a printed partner document: company (`Meo_Name`), partner,
    // warehouse, number, total in capitals (`Meo_Hj`), note (`Meo_Bz`), handler
    // (`Meo_jsr`), operator (`Meo_czy`), then mode and triple as "Meo_" + column.
    static QList<DocumentColumn> PartnerMemos(const QString& partner, const QString& warehouse, const QString& number,
                                              const QString& mode, const LedgerTriple& triple);
};
