#include "DatabaseErrorText.h"
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

namespace {
QString shown(const QString& path) { return QStringLiteral("【") + QDir::toNativeSeparators(path) + QStringLiteral("】"); }
QString folderOf(const QString& file) { return QFileInfo(file).absolutePath(); }
QString detail(const QString& text) { return QStringLiteral("\n详细信息：") + text.trimmed(); }

// SQLite's primary result codes that say something about the file itself.
enum : int { Perm = 3, Busy = 5, Locked = 6, ReadOnly = 8, IoErr = 10, Corrupt = 11, Full = 13, CantOpen = 14,
             NotADb = 26 };

int primaryCode(const QSqlError& error, bool* ok)
{
    return error.nativeErrorCode().toInt(ok) & 0xff; // extended codes keep the primary one in the low byte
}
}

bool DiskNearlyFull(const QString& file)
{
    constexpr qint64 kNextToNothing = 1 << 20;
    const QStorageInfo disk(folderOf(file));
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < kNextToNothing;
}

QString DatabaseErrorText(const QSqlError& error, const QString& file)
{
    bool ok = false;
    int code = primaryCode(error, &ok);
    const QString raw = error.text().trimmed();
    if (!ok)
        return raw;
    // SQLite tells some writes that found no room as I/O errors, not as a full
    // disk: above all the index of the write-ahead log, which every start makes.
    if (code == IoErr && DiskNearlyFull(file))
        code = Full;
    QString text;
    switch (code) {
    case CantOpen:
        text = QStringLiteral("无法打开数据库文件") + shown(file) + QStringLiteral("！\n请检查文件夹") +
               shown(folderOf(file)) + QStringLiteral("是否存在，以及是否允许写入（只读的文件夹不能存放数据库）。");
        break;
    case ReadOnly:
    case Perm:
        text = QStringLiteral("数据库文件") + shown(file) + QStringLiteral("是只读的，数据不能保存！\n请检查该文件及文件夹") +
               shown(folderOf(file)) + QStringLiteral("是否允许写入。");
        break;
    case Full:
        text = QStringLiteral("磁盘空间已满，数据库文件") + shown(file) +
               QStringLiteral("无法写入！\n请清理磁盘空间后再试。");
        break;
    case NotADb:
    case Corrupt:
        text = QStringLiteral("数据库文件") + shown(file) + QStringLiteral("已损坏，或者不是本系统的数据库文件！");
        break;
    case IoErr:
        text = QStringLiteral("读写数据库文件") + shown(file) + QStringLiteral("时发生磁盘错误！");
        break;
    case Busy:
    case Locked:
        text = QStringLiteral("数据库文件") + shown(file) + QStringLiteral("正被其他程序使用，请稍后再试！");
        break;
    default:
        return raw;
    }
    return text + detail(raw);
}

QString ConnectionErrorText(const QSqlError& error, const QString& connection)
{
    return DatabaseErrorText(error, QSqlDatabase::database(connection, false).databaseName());
}

QString CopyErrorText(const QSqlError& error, const QString& source, const QString& copy)
{
    bool ok = false;
    switch (primaryCode(error, &ok)) {
    case CantOpen:
    case ReadOnly:
    case Perm:
    case Full:
    case IoErr:
        return DatabaseErrorText(error, copy);
    default:
        return DatabaseErrorText(error, source);
    }
}

QString FileErrorText(int err, const QString& file, bool reading)
{
    QString text;
    if (reading) {
        text = QStringLiteral("无法读取文件") + shown(file) + QStringLiteral("！");
    } else {
        switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            text = QStringLiteral("磁盘空间已满，无法写入文件") + shown(file) + QStringLiteral("！\n请清理磁盘空间后再试。");
            break;
        case EROFS:
        case EACCES:
        case EPERM:
            text = QStringLiteral("文件夹") + shown(folderOf(file)) + QStringLiteral("是只读的或不允许写入，无法写入文件") +
                   shown(file) + QStringLiteral("！");
            break;
        case EIO:
            text = QStringLiteral("写入文件") + shown(file) + QStringLiteral("时发生磁盘错误！");
            break;
        default:
            text = QStringLiteral("无法写入文件") + shown(file) + QStringLiteral("！");
        }
    }
    return text + detail(QString::fromLocal8Bit(std::strerror(err)));
}
