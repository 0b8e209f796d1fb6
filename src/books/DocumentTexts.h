#pragma once
// What a document's entry window says when a completion or print check refuses,
// and the control it puts the focus on; and what it says once the document is
// saved. The window's words, kept apart from the books' facts (DocumentKind):
// the checks that give them are headless, so the save holds them beside its kind.
#include "MessageService.h"
#include <QString>

struct DocumentTexts {
    QString noPartner, partnerBox;             // "请选择供货商！", "Cmbgys"
    QString noPartnerToPrint;                  // "请选择价保供货商！"; empty: noPartner
    QString unknownPartner;                    // "所填写的供货商不存在！"; empty: not checked
    QString unknownPartnerTitle = QStringLiteral("错误");
    int unknownPartnerFlags = Mb::Ok | Mb::IconWarning;
    QString noWarehouse, warehouseBox;         // "请选择收货仓库！", "Cmbshck"; empty: no warehouse
    QString unknownWarehouse;                  // empty: not checked
    // A second warehouse (a transfer's target): given, and not the first one.
    QString noTarget, targetBox;               // "请选择要调入的仓库！", "Cmbdrck"
    QString sameWarehouses;                    // "调出仓库与调入仓库不能相同！"
    // Lines entered for another warehouse than the document names now: %1 the
    // lines' warehouse, %2 the document's.
    QString otherWarehouse;
    // Every document window names its handler box and add button alike.
    QString noHandler = QStringLiteral("请选择经手人！"), handlerBox = QStringLiteral("Cmbjsr");
    QString noMode, modeBox;                   // "请选择退款方式！", "Cmbtkfs"; empty: not checked
    QString noLines, noLinesToPrint;
    QString addButton = QStringLiteral("BtnAddSP");
    QString quantity;                          // "入库数量": "商品“X”的入库数量必须大于0！"; empty: not checked
    QString serialCount;                       // serials of a line that do not match its quantity
    QString partialAboveTotal;                 // "部分付款金额不能大于总应付金额！"
    QString duplicateSerial;                   // "选择的入库商品中有重复串号：" + serial + "，请检查！"
    QString saved;                             // "保存成功！…"
};
