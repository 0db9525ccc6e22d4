#include "storage/SettingsFile.h"

#include "support/FileBytes.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Values of every form a settings file holds: what the program writes, what
// other programs and older versions put there, and texts that need escapes.
QVariantMap AwkwardValues()
{
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    return {
        {u"Root"_s, u"outside any group"_s},
        {u"General/Key"_s, u"a group named General"_s},
        {u"general/other"_s, 1},
        {u"Settings/TabSize"_s, 4},
        {u"Settings/Negative"_s, -1},
        {u"Settings/Colour"_s, 0xFF8080u},
        {u"Settings/Big"_s, qlonglong(1) << 40},
        {u"Settings/Fraction"_s, 2.5},
        {u"Settings/Truth"_s, true},
        {u"Settings/Font/FontHTitle"_s, 18},
        {u"Settings/Font/FontNameTitle"_s, u"DejaVu Sans"_s},
        {u"Settings/Old"_s, QByteArray("\x04\0\0\0", 4)},
        {u"Settings/EveryByte"_s, everyByte},
        {u"Settings/EmptyBytes"_s, QByteArray()},
        {u"Settings/DataDir"_s, u"/home/me/Kalender, alt; neu=ja/"_s},
        {u"Settings/Spaces"_s, u"  lead and trail  "_s},
        {u"Settings/Quotes"_s, u"say \"hi\" \\ back\\slash"_s},
        {u"Settings/Controls"_s, u"tab\tline\nreturn\rbell\a\x01z\x1f" "0"_s},
        {u"Settings/Nul"_s, QString(QChar(0)) + u"abc"_s},
        {u"Settings/At"_s, u"@ByteArray(not bytes)"_s},
        {u"Settings/Unicode"_s, u"\u00fc\u20ac \U0001F600 \u4e2d\u6587"_s},
        {u"Settings/LoneSurrogate"_s, QString(QChar(0xD800)) + u"x"_s},
        {u"Settings/Empty"_s, QString()},
        {u"Settings/List"_s, QStringList{u"a"_s, u"b, c"_s, u""_s, u"@d"_s}},
        {u"Settings/EmptyList"_s, QStringList()},
        {u"Settings/OneList"_s, QStringList{u"only"_s}},
        {u"Settings/VariantList"_s, QVariantList{1, u"x"_s, QByteArray("\x01", 1)}},
        {u"Settings/OneVariantList"_s, QVariantList{7}},
        {u"Settings/Date"_s, QDate(2024, 3, 15)},
        {u"Settings/Moment"_s, QDateTime(QDate(2024, 3, 15), QTime(10, 30), QTimeZone::utc())},
        {u"Settings/Rect"_s, QRect(1, -2, 30, 40)},
        {u"Settings/Size"_s, QSize(640, 480)},
        {u"Settings/Point"_s, QPoint(-5, 6)},
        {u"Settings/Map"_s, QVariantMap{{u"k"_s, 1}}},
        {u"Settings/Invalid"_s, QVariant()},
        {u"Key With Spaces/%Odd=Name;"_s, u"v"_s},
        {u"\u00dcml\u00e4ut/\u4e2d"_s, u"w"_s},
        {u"Deep/A/B/C"_s, 3},
    };
}

class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The awkward values written by QSettings itself; the file's path.
    QString WrittenByQt()
    {
        const QVariantMap values = AwkwardValues();
        const QString path = Path(u"qt.conf"_s);
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
        return path;
    }

    QTemporaryDir m_dir;
};

// The program's text is the one QSettings itself writes for the same values.
TEST_F(SettingsFileTest, TextIsWhatQSettingsWritesForTheSameValues)
{
    const QString byQt = WrittenByQt();
    EXPECT_EQ(QString::fromUtf8(SettingsFileText(AwkwardValues())), QString::fromUtf8(ReadFileBytes(byQt)));
}

// Written by the program, every value reads back through QSettings as it
// reads back from a file QSettings wrote.
TEST_F(SettingsFileTest, EveryValueReadsBackAsQSettingsReadsItsOwn)
{
    const QString byQt = WrittenByQt();
    const QString ours = Path(u"ours.conf"_s);
    ASSERT_TRUE(WriteSettingsFile(ours, AwkwardValues()));

    // Fresh copies of both files, so neither read comes from a cache.
    const QString qtCopy = Path(u"qt-copy.conf"_s);
    const QString ourCopy = Path(u"our-copy.conf"_s);
    WriteFileBytes(qtCopy, ReadFileBytes(byQt));
    WriteFileBytes(ourCopy, ReadFileBytes(ours));
    QSettings fromQt(qtCopy, QSettings::IniFormat);
    QSettings fromOurs(ourCopy, QSettings::IniFormat);
    EXPECT_EQ(fromOurs.status(), QSettings::NoError);
    EXPECT_EQ(fromOurs.allKeys(), fromQt.allKeys());
    for (const QString& key : fromQt.allKeys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(fromOurs.value(key), fromQt.value(key));
    }
    EXPECT_EQ(fromOurs.value(u"Settings/TabSize"_s), QVariant(u"4"_s)) << "numbers are plain integers";
    EXPECT_EQ(fromOurs.value(u"Settings/Old"_s), QVariant(QByteArray("\x04\0\0\0", 4)));
}

TEST_F(SettingsFileTest, ChangesKeepEveryOtherValueAndAreSeenAtOnce)
{
    const QString path = Path(u"deeper/Orbelin Planner.conf"_s);
    ASSERT_TRUE(WriteSettingsFile(path, AwkwardValues()));
    // A reader opened before the rewrites sees each of them, also rewrites
    // of the same size in the same millisecond.
    QSettings reader(path, QSettings::IniFormat);
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(WriteSettingsFile(path, {{u"Settings/TabSize"_s, n}}));
        QSettings fresh(path, QSettings::IniFormat);
        EXPECT_EQ(fresh.value(u"Settings/TabSize"_s).toInt(), n);
        reader.sync();
        EXPECT_EQ(reader.value(u"Settings/TabSize"_s).toInt(), n);
    }
    // QSettings notices a rewrite by size and time; the time of the new file
    // moves past the old one's even when the clock says otherwise.
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(3600);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    reader.sync();
    ASSERT_TRUE(WriteSettingsFile(path, {{u"Settings/TabSize"_s, 1}}));
    EXPECT_GT(QFileInfo(path).lastModified(), ahead);
    reader.sync();
    EXPECT_EQ(reader.value(u"Settings/TabSize"_s).toInt(), 1);

    const QVariantMap values = AwkwardValues();
    QSettings check(path, QSettings::IniFormat);
    EXPECT_EQ(check.allKeys().size(), values.size());
    EXPECT_EQ(check.value(u"Settings/DataDir"_s), values[u"Settings/DataDir"_s]);
    EXPECT_EQ(check.value(u"Settings/Rect"_s), values[u"Settings/Rect"_s]);
    EXPECT_EQ(QDir(Path(u"deeper"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"Orbelin Planner.conf"_s})
        << "no temporary or lock file is left";
}

// Found by fuzzing: a key with an empty group ("\\FontHNote" in a section)
// reads as "Settings//FontHNote", which no QSettings can read, and was
// written back as an invalid value; so was a line without a name. They are
// left out; the rest stays.
TEST_F(SettingsFileTest, KeysNoQSettingsCanReadAreLeftOut)
{
    const QString path = Path(u"odd.conf"_s);
    WriteFileBytes(path, "=no name\n[Settings]\n\\FontHNote=11\nFont\\\\Deep=3\nFont\\FontHTitle=12\nTabSize=4\n");
    ASSERT_TRUE(WriteSettingsFile(path, {{u"Settings/CubeH"_s, 20}}));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[Settings]\nCubeH=20\nFont\\FontHTitle=12\nTabSize=4\n"));
}

TEST_F(SettingsFileTest, FileThatCannotBeReadOrReplacedIsLeftAlone)
{
    // A folder where the file should be can be neither read nor replaced.
    const QString blocked = Path(u"blocked.conf"_s);
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteSettingsFile(blocked, {{u"Settings/TabSize"_s, 8}}));
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    // A folder that cannot be made.
    WriteFileBytes(Path(u"plain"_s), "a file");
    EXPECT_FALSE(WriteSettingsFile(Path(u"plain/sub/x.conf"_s), {{u"Settings/TabSize"_s, 8}}));
}

} // namespace
