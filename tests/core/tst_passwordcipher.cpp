/*
 * Checks the password helpers through their free functions with one fixed key string.
 * EncryptPassword must reproduce stored cipher texts exactly, and DecryptPassword must read them
 * back. VerifyPassword accepts either stored form: a cipher text, or an argon2id hash made by
 * HashPassword with a fresh salt each time. TrimPassword cuts codes up to 32 from both ends, and
 * the tests show this trimming applies before encrypting, hashing and verifying. So a padded
 * password matches the bare one, and a blank-only one counts as empty.
 */
#include "PasswordCipher.h"

#include <QtTest>

namespace {
// The key string the shop's settings hold.
const QByteArray kKey = QByteArrayLiteral("53197426");
} // namespace

class TestPasswordCipher : public QObject {
    Q_OBJECT

private slots:
    void legacyForm_data();
    void legacyForm();
    void decryptReadsWholeGroupsOnly_data();
    void decryptReadsWholeGroupsOnly();
    void verifyLegacyAndEmpty_data();
    void verifyLegacyAndEmpty();
    void hashVerifiesOnlyTheRightPassword();
    void hashIsSalted();
    void emptyPasswordStaysEmpty();
    void trimPassword_data();
    void trimPassword();
};

void TestPasswordCipher::legacyForm_data()
{
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("stored");

    // Texts as stored by the earlier program.
    QTest::newRow("admin") << QStringLiteral("admin") << QStringLiteral("i786oBI=");
    QTest::newRow("123") << QStringLiteral("123") << QStringLiteral("21mq");
    // Stored texts come in four-character groups with "=" filling the last. For ASCII each clear
    // character shows as one cipher byte: one, two and three characters give "2w==", "21k=" and
    // "21mq".
    QTest::newRow("1") << QStringLiteral("1") << QStringLiteral("2w==");
    QTest::newRow("12") << QStringLiteral("12") << QStringLiteral("21k=");
    QTest::newRow("888888") << QStringLiteral("888888") << QStringLiteral("0uGg7dXj");
    QTest::newRow("chinese") << QStringLiteral("密码") << QStringLiteral("KXOZaA==");
    // An empty password is stored as an empty text, not as an encrypted group.
    QTest::newRow("empty") << QString() << QString();
    // Longer than one cipher block: the register must keep shifting one
    // ciphertext byte at a time past the eighth byte.
    QTest::newRow("long ascii") << QStringLiteral("Pa55word-LongerThan8") << QStringLiteral("ut/8s8MSQHi/AA8+XoGBgn6CeWw=");
    QTest::newRow("long mixed") << QStringLiteral("店长2024管理员ABC") << QStringLiteral("X9oa+B7iRucXKzRkK92Vjas=");
    // Blanks and control characters around the password are not part of it.
    QTest::newRow("padded admin") << QStringLiteral("  admin\t") << QStringLiteral("i786oBI=");
    QTest::newRow("padded chinese") << QStringLiteral("\r\n密码 ") << QStringLiteral("KXOZaA==");
    // After trimming nothing is left, so this row is stored like the empty password.
    QTest::newRow("blank only") << QStringLiteral(" \t ") << QString();
}

void TestPasswordCipher::legacyForm()
{
    QFETCH(QString, clear);
    QFETCH(QString, stored);

    QCOMPARE(EncryptPassword(clear, kKey), stored);
    // The register is reset for every password, so a second call gives the same text.
    QCOMPARE(EncryptPassword(clear, kKey), stored);
    // Decryption gives back the trimmed password, so the padded rows read back without their
    // blanks.
    QCOMPARE(DecryptPassword(stored, kKey), TrimPassword(clear));
}

void TestPasswordCipher::decryptReadsWholeGroupsOnly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("clear");

    // Only the complete group "21mq" is decoded; the two-character rest after it is dropped
    // without failing the whole text.
    QTest::newRow("short rest ignored") << QStringLiteral("21mq2w") << QStringLiteral("123");
    // With no complete group the result is empty rather than an error.
    QTest::newRow("one char") << QStringLiteral("2") << QString();
    QTest::newRow("three chars") << QStringLiteral("21m") << QString();
    // Trailing blanks, as a padded database column holds them, do not spoil the group before them.
    QTest::newRow("padded column") << QStringLiteral("i786oBI=   ") << QStringLiteral("admin");
}

void TestPasswordCipher::decryptReadsWholeGroupsOnly()
{
    QFETCH(QString, stored);
    QFETCH(QString, clear);
    QCOMPARE(DecryptPassword(stored, kKey), clear);
}

void TestPasswordCipher::verifyLegacyAndEmpty_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("matches");

    QTest::newRow("legacy right") << QStringLiteral("i786oBI=") << QStringLiteral("admin") << kKey << true;
    QTest::newRow("legacy typed with blanks") << QStringLiteral("i786oBI=") << QStringLiteral(" admin\n") << kKey << true;
    // Comparison is exact and case sensitive; a prefix or a longer text does not match either.
    QTest::newRow("legacy other case") << QStringLiteral("i786oBI=") << QStringLiteral("Admin") << kKey << false;
    QTest::newRow("legacy prefix") << QStringLiteral("i786oBI=") << QStringLiteral("admi") << kKey << false;
    QTest::newRow("legacy longer") << QStringLiteral("i786oBI=") << QStringLiteral("admin1") << kKey << false;
    QTest::newRow("legacy empty typed") << QStringLiteral("i786oBI=") << QString() << kKey << false;
    // The same stored text with another key string does not verify the right password.
    QTest::newRow("legacy wrong key") << QStringLiteral("i786oBI=") << QStringLiteral("admin") << QByteArrayLiteral("12345678")
                                      << false;
    QTest::newRow("legacy chinese") << QStringLiteral("KXOZaA==") << QStringLiteral("密码") << kKey << true;
    QTest::newRow("legacy chinese other") << QStringLiteral("KXOZaA==") << QStringLiteral("密马") << kKey << false;
    // An empty stored password matches only a typed one that is empty after trimming.
    QTest::newRow("empty stored, empty typed") << QString() << QString() << kKey << true;
    QTest::newRow("empty stored, blank typed") << QString() << QStringLiteral(" \t") << kKey << true;
    QTest::newRow("empty stored, typed") << QString() << QStringLiteral("admin") << kKey << false;
}

void TestPasswordCipher::verifyLegacyAndEmpty()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QByteArray, key);
    QFETCH(bool, matches);
    QCOMPARE(VerifyPassword(stored, typed, key), matches);
}

void TestPasswordCipher::hashVerifiesOnlyTheRightPassword()
{
    const QString hash = HashPassword(QStringLiteral(" 店长Secret1 "));
    // The hash is the PHC-style string beginning "$argon2id$"; IsPasswordHash tells it apart from
    // a cipher text.
    QVERIFY2(hash.startsWith(QStringLiteral("$argon2id$")), qPrintable(hash));
    QVERIFY(IsPasswordHash(hash));
    // At the interactive limits: 64 MiB, two passes (the tests' least costs
    // are off unless a test turns them on).
    QVERIFY2(hash.contains(QStringLiteral("$m=65536,t=2,")), qPrintable(hash));

    // The key string plays no part in the hash form.
    QVERIFY(VerifyPassword(hash, QStringLiteral("店长Secret1"), QByteArray()));
    QVERIFY(VerifyPassword(hash, QStringLiteral("\t店长Secret1\r\n"), kKey));
    QVERIFY(!VerifyPassword(hash, QStringLiteral("店长secret1"), kKey));
    QVERIFY(!VerifyPassword(hash, QStringLiteral("店长Secret"), kKey));
    QVERIFY(!VerifyPassword(hash, QString(), kKey));
    // A legacy text that happens to decrypt to the same password is still not a hash.
    QVERIFY(!IsPasswordHash(EncryptPassword(QStringLiteral("店长Secret1"), kKey)));
    // An argon2i string is refused; only the argon2id prefix counts as a hash here.
    QVERIFY(!IsPasswordHash(QStringLiteral("$argon2i$v=19$m=4096,t=3,p=1$abc$def")));
}

void TestPasswordCipher::hashIsSalted()
{
    const QString first = HashPassword(QStringLiteral("888888"));
    const QString second = HashPassword(QStringLiteral("888888"));
    // Two hashes of one password differ because each carries its own salt, yet both verify.
    QVERIFY(first != second);
    QVERIFY(VerifyPassword(first, QStringLiteral("888888"), kKey));
    QVERIFY(VerifyPassword(second, QStringLiteral("888888"), kKey));
}

void TestPasswordCipher::emptyPasswordStaysEmpty()
{
    // An empty or blank-only password gives an empty string, which IsPasswordHash rejects,
    // matching the empty-stored rows of VerifyPassword.
    QCOMPARE(HashPassword(QString()), QString());
    QCOMPARE(HashPassword(QStringLiteral(" \t\r\n")), QString());
    QVERIFY(!IsPasswordHash(QString()));
}

void TestPasswordCipher::trimPassword_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");

    QTest::newRow("inner blanks kept") << QStringLiteral(" a b ") << QStringLiteral("a b");
    // Control characters such as \x01 and \x1f are at or below 32, so they are cut like blanks.
    QTest::newRow("control characters") << QStringLiteral("\x01\t\r\nx\x1f") << QStringLiteral("x");
    QTest::newRow("only blanks") << QStringLiteral(" \t ") << QString();
    // Only codes up to 32 count as blank: full-width space and DEL stay.
    QTest::newRow("full-width space kept") << QStringLiteral("\u3000x\u3000") << QStringLiteral("\u3000x\u3000");
    QTest::newRow("DEL kept") << QStringLiteral("x\x7f") << QStringLiteral("x\x7f");
}

void TestPasswordCipher::trimPassword()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(TrimPassword(in), out);
}

// No application object is created, since none of these checks needs one.
QTEST_APPLESS_MAIN(TestPasswordCipher)

#include "tst_passwordcipher.moc"
