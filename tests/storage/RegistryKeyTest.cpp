/*
 * Checks that RegistryKey maps registry-style roots and backslash paths onto the current user's
 * native QSettings stores. HKEY_CURRENT_USER paths below the application key land in one store and
 * HKEY_CLASSES_ROOT paths in a second; other roots and paths are refused with a specific error.
 * The fixture empties both stores before and after each test. UserStore and ClassesStore inspect
 * what RegistryKey wrote, either as QSettings keys or as raw file text. Plant writes through
 * QSettings directly, so reads can be tested against values RegistryKey never wrote. Failed reads
 * return the caller's default, so LastError is what tells the failure cases apart.
 */
#include "storage/RegistryKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Full registry path of the application key. The tests expect everything below it to appear as
// groups of the user store without this prefix, so kSettingsKey becomes the group Settings and
// kFontKey becomes Settings/Font.
const QString kAppKey = QStringLiteral("Software\\Corvane Software\\Orbelin Planner");
const QString kSettingsKey = kAppKey + QStringLiteral("\\Settings");
const QString kFontKey = kSettingsKey + QStringLiteral("\\Font");

// Opens the native user-scope store that the tests check HKEY_CURRENT_USER writes against. Each
// call builds a fresh QSettings, so a read through it reflects what is on disk after the writer's
// sync.
std::unique_ptr<QSettings> UserStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Corvane Software"), QStringLiteral("Orbelin Planner"));
}

// Store checked for HKEY_CLASSES_ROOT keys. Its application name differs from UserStore's, so its
// file is separate, which the classes-root test relies on when it expects the user store to stay
// empty.
std::unique_ptr<QSettings> ClassesStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Corvane Software"),
                                       QStringLiteral("Orbelin Planner Classes"));
}

// Empties a store and writes the empty state to disk, so a RegistryKey or QSettings created
// afterwards starts from nothing.
void ClearStore(QSettings& store)
{
    // A test that blocks the store's file with a folder leaves it behind.
    const QFileInfo file(store.fileName());
    // QSettings cannot clear a store whose file path is a directory, so the directory has to be
    // removed before clear and sync can take effect.
    if (file.isDir())
        QDir(file.filePath()).removeRecursively();
    store.clear();
    store.sync();
}

// Gives the raw bytes of the store's file so tests can check the on-disk form. A missing or
// unreadable file yields an empty array, which makes the contains() checks fail rather than crash.
QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RegistryKeyTest : public ::testing::Test
{
protected:
    // Clearing in both SetUp and TearDown keeps each test independent of run order and leaves no
    // test values behind in the user's real store.
    void SetUp() override { ClearAll(); }
    void TearDown() override { ClearAll(); }

    static void ClearAll()
    {
        ClearStore(*UserStore());
        ClearStore(*ClassesStore());
    }

    // Puts a value into the store the way another program would.
    static void Plant(const QString& key, const QVariant& value)
    {
        auto store = UserStore();
        store->setValue(key, value);
        // sync puts the value on disk before the test creates a RegistryKey, which reads through
        // its own access to the store.
        store->sync();
    }
};

TEST_F(RegistryKeyTest, NumberIsWrittenAsAPlainIntegerAndReadBack)
{
    RegistryKey key(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
    // 0x12345678 is 305419896 in decimal, the text the file check below expects.
    ASSERT_TRUE(key.WriteNumber(QStringLiteral("CubeH"), 0x12345678u));
    // All 32 bits set is stored as the signed integer -1, yet ReadNumber must still return
    // 0xFFFFFFFF, so the unsigned value survives the signed file form.
    ASSERT_TRUE(key.WriteNumber(QStringLiteral("StartWeekDay"), 0xFFFFFFFFu));

    const QByteArray file = FileText(UserStore()->fileName());
    EXPECT_TRUE(file.contains("\nCubeH=305419896\n")) << file.constData();
    EXPECT_TRUE(file.contains("\nStartWeekDay=-1\n")) << file.constData();

    // A second key reads the values, showing they come from the store and not from state held by
    // the writer.
    RegistryKey reader(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
    EXPECT_EQ(reader.ReadNumber(QStringLiteral("CubeH"), 7), 0x12345678u);
    EXPECT_EQ(reader.LastError(), RegistryKey::NoError);
    EXPECT_EQ(reader.ReadNumber(QStringLiteral("StartWeekDay"), 7), 0xFFFFFFFFu);
}

// One row of the conversion table: the value Plant stores and what ReadNumber must return for it.
struct NumberCase
{
    const char* name;
    QVariant stored;
    quint32 expected; // 77 is the default the read is given
};

TEST_F(RegistryKeyTest, NumberReadAcceptsBinaryAndPlainIntegersOnly)
{
    // A row expecting 77 is exactly a rejected row, because the loop checks InvalidValue for those
    // and NoError for all others, so no accepted row may expect 77. Negative numbers wrap to 32
    // bits, so -5 becomes quint32(-5). Anything beyond 32 bits is rejected rather than truncated,
    // for example "4294967296", which is 2^32.
    const NumberCase cases[] = {
        {"binary", QByteArray("\x01\x02\x00\x00", 4), 0x0201u},
        {"binaryAllBits", QByteArray("\xFF\xFF\xFF\xFF", 4), 0xFFFFFFFFu},
        {"plainInt", QVariant(int(123)), 123u},
        {"negativeInt", QVariant(int(-5)), quint32(-5)},
        {"unsignedInt", QVariant(uint(0xFF8080u)), 0xFF8080u},
        {"decimalText", QVariant(QStringLiteral("123")), 123u},
        {"paddedText", QVariant(QStringLiteral(" 42 ")), 42u},
        {"negativeText", QVariant(QStringLiteral("-1")), 0xFFFFFFFFu},
        {"hexText", QVariant(QStringLiteral("0xFF8080")), 0xFF8080u},
        {"threeBytes", QByteArray("\x01\x02\x03", 3), 77u},
        {"fiveBytes", QByteArray("\x01\x02\x03\x04\x05", 5), 77u},
        {"emptyBytes", QByteArray(), 77u},
        {"stringList", QStringList{QStringLiteral("1"), QStringLiteral("2")}, 77u},
        {"wordText", QVariant(QStringLiteral("twelve")), 77u},
        {"trailingGarbage", QVariant(QStringLiteral("12abc")), 77u},
        {"emptyText", QVariant(QString()), 77u},
        {"tooLargeText", QVariant(QStringLiteral("4294967296")), 77u},
        {"tooLargeHex", QVariant(QStringLiteral("0x100000000")), 77u},
        {"tooLargeInteger", QVariant(qlonglong(1) << 40), 77u},
        {"boolean", QVariant(true), 77u},
        {"fraction", QVariant(2.5), 77u},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row overwrites the same value name, so the rows need no clearing between them.
        Plant(QStringLiteral("Settings/Value"), c.stored);
        RegistryKey key(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
        EXPECT_EQ(key.ReadNumber(QStringLiteral("Value"), 77u), c.expected);
        EXPECT_EQ(key.LastError(), c.expected == 77u ? RegistryKey::InvalidValue : RegistryKey::NoError);
    }
}

TEST_F(RegistryKeyTest, MissingValueOrKeyGivesTheDefault)
{
    // Nothing exists below Font yet, so the key itself is missing and the read reports
    // KeyNotFound. ReadText falls back to its default in the same way.
    RegistryKey missingKey(RegistryKey::HKEY_CURRENT_USER, kFontKey);
    EXPECT_EQ(missingKey.ReadNumber(QStringLiteral("FontHTitle"), 11u), 11u);
    EXPECT_EQ(missingKey.LastError(), RegistryKey::KeyNotFound);
    EXPECT_EQ(missingKey.ReadText(QStringLiteral("FontNameTitle"), QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));

    // Planting an unrelated value creates the Font group, so now only the named value is missing
    // and the error becomes ValueNotFound.
    Plant(QStringLiteral("Settings/Font/Other"), 1);
    RegistryKey key(RegistryKey::HKEY_CURRENT_USER, kFontKey);
    EXPECT_EQ(key.ReadNumber(QStringLiteral("FontHTitle"), 11u), 11u);
    EXPECT_EQ(key.LastError(), RegistryKey::ValueNotFound);
}

// Row of the text table. An accepted row must read back as its stored text, and a rejected row as
// the default.
struct TextCase
{
    const char* name;
    QVariant stored;
    bool accepted;
};

TEST_F(RegistryKeyTest, TextReadAcceptsSingleTextsUpTo254Characters)
{
    // longest sits exactly at kMaxTextLength, and the oneTooLong row adds one character, so the
    // boundary is tested from both sides.
    const QString longest(RegistryKey::kMaxTextLength, u'x');
    const TextCase cases[] = {
        {"plain", QVariant(QStringLiteral("M/d/yyyy")), true},
        {"withComma", QVariant(QStringLiteral("dd, MMM yyyy")), true},
        {"empty", QVariant(QString()), true},
        {"longest", QVariant(longest), true},
        {"oneTooLong", QVariant(longest + u'x'), false},
        {"binary", QByteArray("\x01\x02\x03\x04", 4), false},
        {"stringList", QStringList{QStringLiteral("a"), QStringLiteral("b")}, false},
        {"integer", QVariant(int(5)), false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        Plant(QStringLiteral("Settings/Text"), c.stored);
        RegistryKey key(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
        const QString read = key.ReadText(QStringLiteral("Text"), QStringLiteral("default"));
        // The integer row counts as rejected even though toString would give "5", because only
        // text-typed values are accepted.
        EXPECT_EQ(read, c.accepted ? c.stored.toString() : QStringLiteral("default"));
    }
}

TEST_F(RegistryKeyTest, TextOf255CharactersIsNotWritten)
{
    RegistryKey key(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
    const QString longest(RegistryKey::kMaxTextLength, u'a');
    ASSERT_TRUE(key.WriteText(QStringLiteral("DataDir"), longest));
    EXPECT_EQ(key.ReadText(QStringLiteral("DataDir"), QString()), longest);

    // A 255-character write must fail with TextTooLong and leave the store alone. The next check
    // shows the 254-character value is still stored.
    EXPECT_FALSE(key.WriteText(QStringLiteral("DataDir"), QString(255, u'b')));
    EXPECT_EQ(key.LastError(), RegistryKey::TextTooLong);
    EXPECT_EQ(UserStore()->value(QStringLiteral("Settings/DataDir")).toString(), longest);
}

TEST_F(RegistryKeyTest, KeyExistsOnlyWithValuesOrSubkeys)
{
    RegistryKey settings(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
    // Nothing is stored yet, so the key does not exist and opening without create fails.
    EXPECT_FALSE(settings.Exists());
    EXPECT_FALSE(settings.Open(false));
    EXPECT_EQ(settings.LastError(), RegistryKey::KeyNotFound);

    // Creating succeeds, but a key without values is not kept.
    ASSERT_TRUE(settings.Open(true));
    settings.Close();
    EXPECT_FALSE(settings.Exists());

    // Writing below Font also makes the parent Settings key exist, because the Settings group
    // appears in the store once any key below it holds a value.
    RegistryKey font(RegistryKey::HKEY_CURRENT_USER, kFontKey);
    ASSERT_TRUE(font.WriteNumber(QStringLiteral("FontHTitle"), 18));
    EXPECT_TRUE(font.Exists());
    EXPECT_TRUE(settings.Exists()) << "a key holding only a subkey exists";
    EXPECT_TRUE(settings.Open(false));
}

TEST_F(RegistryKeyTest, SubkeyPathsMapOntoGroupsOfTheProgramsStore)
{
    RegistryKey font(RegistryKey::HKEY_CURRENT_USER, kFontKey);
    ASSERT_TRUE(font.WriteNumber(QStringLiteral("FontHTitle"), 18));
    RegistryKey filter(RegistryKey::HKEY_CURRENT_USER, kAppKey + QStringLiteral("\\Filter"));
    ASSERT_TRUE(filter.WriteNumber(QStringLiteral("ViewMode"), 2));

    auto store = UserStore();
    // Backslashes in the registry path become QSettings group separators below the application
    // key, and the application prefix itself is not stored.
    EXPECT_EQ(store->allKeys(), (QStringList{QStringLiteral("Filter/ViewMode"), QStringLiteral("Settings/Font/FontHTitle")}));
    const QByteArray file = FileText(store->fileName());
    EXPECT_TRUE(file.contains("[Filter]\nViewMode=2\n")) << file.constData();
    // In the native file a subgroup's key is written inside its top-level section with a backslash
    // separator, as the expected text shows.
    EXPECT_TRUE(file.contains("[Settings]\nFont\\FontHTitle=18\n")) << file.constData();
}

TEST_F(RegistryKeyTest, ClassesRootIsASeparateStoreAndTheUnnamedValueIsDefault)
{
    RegistryKey command(RegistryKey::HKEY_CLASSES_ROOT, QStringLiteral("VemrixData\\Shell\\Open\\Command"));
    // An empty value name addresses the key's unnamed value, which the classes store holds under
    // the name Default.
    ASSERT_TRUE(command.WriteText(QString(), QStringLiteral("\"/usr/bin/orbelin\" %1")));
    EXPECT_EQ(command.ReadText(QString(), QString()), QStringLiteral("\"/usr/bin/orbelin\" %1"));

    EXPECT_EQ(ClassesStore()->value(QStringLiteral("VemrixData/Shell/Open/Command/Default")).toString(),
              QStringLiteral("\"/usr/bin/orbelin\" %1"));
    // The user store stays empty, proving the two roots do not share a file.
    EXPECT_TRUE(UserStore()->allKeys().isEmpty());
    EXPECT_TRUE(RegistryKey(RegistryKey::HKEY_CLASSES_ROOT, QStringLiteral("VemrixData")).Exists());
}

// Row of the refusal table: the root and path to open, and the error each call must report.
struct RefusedCase
{
    const char* name;
    RegistryKey::Root root;
    QString subKey;
    RegistryKey::Error error;
};

TEST_F(RegistryKeyTest, RootsAndPathsWithoutAStoreAreRefused)
{
    // There are three refusal kinds: roots with no store (RootUnavailable), numbers that are not a
    // known root (InvalidRoot), and HKEY_CURRENT_USER paths that do not reach Software, company
    // and application, or that hold a slash in a name (InvalidPath).
    const RefusedCase cases[] = {
        {"localMachine", RegistryKey::HKEY_LOCAL_MACHINE, kSettingsKey, RegistryKey::RootUnavailable},
        {"users", RegistryKey::HKEY_USERS, kSettingsKey, RegistryKey::RootUnavailable},
        {"notPredefined", static_cast<RegistryKey::Root>(0x80000005u), kSettingsKey, RegistryKey::InvalidRoot},
        {"notBelowSoftware", RegistryKey::HKEY_CURRENT_USER, QStringLiteral("Console\\Orbelin\\Planner"),
         RegistryKey::InvalidPath},
        {"noApplication", RegistryKey::HKEY_CURRENT_USER, QStringLiteral("Software\\Corvane Software"),
         RegistryKey::InvalidPath},
        {"slashInName", RegistryKey::HKEY_CURRENT_USER, kAppKey + QStringLiteral("\\Set/tings"),
         RegistryKey::InvalidPath},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryKey key(c.root, c.subKey);
        EXPECT_FALSE(key.Open(true));
        EXPECT_EQ(key.LastError(), c.error);
        EXPECT_FALSE(key.WriteNumber(QStringLiteral("Value"), 1));
        EXPECT_EQ(key.ReadNumber(QStringLiteral("Value"), 9u), 9u);
        // The same error follows the failed write and read, so the refusal depends only on the
        // root and path given to the constructor.
        EXPECT_EQ(key.LastError(), c.error);
    }
    // None of the refused keys may leave anything in the user store.
    EXPECT_TRUE(UserStore()->allKeys().isEmpty());
}

TEST_F(RegistryKeyTest, AccessMaskLimitsReadsAndWrites)
{
    // Stored as four bytes, the binary form ReadNumber accepts; it reads back as 8 below.
    Plant(QStringLiteral("Settings/TabSize"), QByteArray("\x08\0\0\0", 4));

    // KeyRead permits reads only, so both the write and Open(true) fail, and the write reports
    // AccessDenied.
    RegistryKey readOnly(RegistryKey::HKEY_CURRENT_USER, kSettingsKey, RegistryKey::KeyRead);
    EXPECT_EQ(readOnly.ReadNumber(QStringLiteral("TabSize"), 4), 8u);
    EXPECT_FALSE(readOnly.WriteNumber(QStringLiteral("TabSize"), 2));
    EXPECT_EQ(readOnly.LastError(), RegistryKey::AccessDenied);
    EXPECT_FALSE(readOnly.Open(true));

    // KeyWrite blocks reads: the caller's default 4 comes back with AccessDenied.
    RegistryKey writeOnly(RegistryKey::HKEY_CURRENT_USER, kSettingsKey, RegistryKey::KeyWrite);
    EXPECT_EQ(writeOnly.ReadNumber(QStringLiteral("TabSize"), 4), 4u);
    EXPECT_EQ(writeOnly.LastError(), RegistryKey::AccessDenied);

    // A key with full access confirms that the refused write left TabSize at 8.
    RegistryKey check(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
    EXPECT_EQ(check.ReadNumber(QStringLiteral("TabSize"), 4), 8u);
}

TEST_F(RegistryKeyTest, NoFlushHoldsWritesOnAnOpenKeyUntilFlush)
{
    const QString file = UserStore()->fileName();
    RegistryKey key(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
    ASSERT_TRUE(key.Open(true));
    // The flag is set on a key that is already open, the case this test covers.
    key.SetNoFlush(true);
    ASSERT_TRUE(key.WriteNumber(QStringLiteral("TabSize"), 8));
    EXPECT_FALSE(FileText(file).contains("TabSize"));
    EXPECT_EQ(key.ReadNumber(QStringLiteral("TabSize"), 4), 8u) << "the open key sees its own write";

    // Flush writes the held value to the file.
    ASSERT_TRUE(key.Flush());
    EXPECT_TRUE(FileText(file).contains("TabSize"));

    // Without the flag every write reaches the disk at once.
    key.SetNoFlush(false);
    ASSERT_TRUE(key.WriteNumber(QStringLiteral("CubeH"), 20));
    EXPECT_TRUE(FileText(file).contains("CubeH"));
}

TEST_F(RegistryKeyTest, UnwritableStoreFailsToOpenForWriting)
{
    // A folder in place of the store's file cannot be written, whoever runs the test.
    const QString file = UserStore()->fileName();
    // Any existing file is removed first, because mkpath cannot create a directory where a file of
    // that name exists.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));

    RegistryKey key(RegistryKey::HKEY_CURRENT_USER, kSettingsKey);
    // Opening for writing fails with AccessDenied. Later writes fail too, and reads return the
    // caller's default.
    EXPECT_FALSE(key.Open(true));
    EXPECT_EQ(key.LastError(), RegistryKey::AccessDenied);
    EXPECT_FALSE(key.WriteNumber(QStringLiteral("TabSize"), 8));
    EXPECT_EQ(key.ReadNumber(QStringLiteral("TabSize"), 4), 4u);
}

} // namespace
