#pragma once

#include <QByteArray>
#include <QString>

// Operator passwords come in two stored forms:
//  - the legacy form written by earlier versions of the program: Base64 of the
//    CAST-128 (CFB, 8-bit feedback) ciphertext of the password's GBK bytes, keyed
//    by a key string held in the settings;
//  - the form the program writes from now on: an argon2id hash ("$argon2id$...").
// A password is always trimmed of surrounding blanks and control characters
// before it is stored or compared, so " 123 " and "123" are the same password.
// An empty password is stored as an empty text in either form.

// Legacy form. Same input and key always give the same text.
QString EncryptPassword(const QString& clear, const QByteArray& keyString);
// Reads the legacy form back; an empty (or blank) text gives an empty password.
// Bytes that are not valid GBK decode as U+FFFD.
QString DecryptPassword(const QString& stored, const QByteArray& keyString);

// Salted argon2id hash (interactive limits) of the trimmed password; an empty
// password gives "" so that it stays stored as empty.
// Throws std::runtime_error when the hash cannot be computed (out of memory).
QString HashPassword(const QString& clear);

// For tests, which make fresh books by the hundred, each with its
// administrator's password hashed: hashes made from now on take argon2id's
// least costs in place of the interactive limits, microseconds in place of
// a tenth of a second and 64 MiB each. A hash carries its own costs, so
// verifying is the same either way. The program never calls it.
void UseLeastHashCostForTests(bool least);

// True when the stored text is in the hash form.
bool IsPasswordHash(const QString& stored);

// True when the typed password (trimmed) matches the stored text, which may be a
// hash, the legacy form, or "" (matched only by an empty typed password).
// keyString is needed only for the legacy form.
bool VerifyPassword(const QString& stored, const QString& typed, const QByteArray& keyString);

// Removes leading and trailing characters with code <= 32 (blanks and control
// characters); characters inside are kept.
QString TrimPassword(const QString& s);
