/*
 * Checks Settings, which loads and saves the preferences and the view's filter state in the user's
 * native store under the groups Settings, Settings/Font, Settings/Color and Filter. AllValues
 * describes every stored value with getter and setter lambdas and three figures: after loading an
 * empty store, when missing from a key that exists, and a different value for round trips; most
 * tests loop over that table. The fixture empties the store around each test and resets the shown
 * date format, which LoadSettings and the date setters change for the whole process. Plant and
 * WriteFile place foreign or broken data in the store, and FileSizeLimit makes writes fail as on a
 * full disk.
 */
#include "storage/Settings.h"

#include "model/DateFormat.h"
#include "model/ViewState.h"
#include "storage/RegistryKey.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Opens the same native user-scope store the program's settings go to, so tests can plant values
// or inspect what a save wrote.
std::unique_ptr<QSettings> UserStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Corvane Software"), QStringLiteral("Orbelin Planner"));
}

// One stored value: where it lives, how to read and change it, and its
// figures on a small screen: after loading an empty store, when missing from
// an existing key, and a different value for the round trip.
struct ValueRow
{
    QString name;
    QString group;
    // Reads the value from whichever object holds it: the Settings for stored settings, or the
    // ViewState for the Filter flags and ViewMode.
    std::function<QVariant(const Settings&, const ViewState&)> get;
    // Changes the value in its holder. For ViewState rows this bypasses Settings entirely, so
    // SettingsChanged does not notice it.
    std::function<void(Settings&, ViewState&, const QVariant&)> set;
    QVariant start;
    QVariant missing;
    QVariant other;
    // True for text values. The save test then skips its plain-integer check for them.
    bool text = false;
};

// Builds a row for a value with a getter Name() and a setter SetName(). The three figures are
// converted to Type first, so a QVariant from get compares equal only when both type and value
// match; a quint32 colour, for example, must come back as quint32.
#define SETTING(group, Name, Type, start, missing, other)                                               \
    ValueRow{QStringLiteral(#Name), QStringLiteral(group),                                            \
             [](const Settings& s, const ViewState&) { return QVariant::fromValue(s.Name()); },       \
             [](Settings& s, ViewState&, const QVariant& v) { s.Set##Name(v.value<Type>()); },        \
             QVariant::fromValue(Type(start)), QVariant::fromValue(Type(missing)),                    \
             QVariant::fromValue(Type(other)), std::is_same_v<Type, QString>}

// Font values live in one FontSettings struct. The setter edits a copy from Fonts() and hands it
// back through SetFonts, because the lambda has no writable access to the member.
#define FONT(Name, Type, start, missing, other)                                                         \
    ValueRow{QStringLiteral(#Name), QStringLiteral("Settings/Font"),                                  \
             [](const Settings& s, const ViewState&) { return QVariant::fromValue(s.Fonts().Name); }, \
             [](Settings& s, ViewState&, const QVariant& v) {                                         \
                 FontSettings f = s.Fonts();                                                          \
                 f.Name = v.value<Type>();                                                            \
                 s.SetFonts(f);                                                                       \
             },                                                                                       \
             QVariant::fromValue(Type(start)), QVariant::fromValue(Type(missing)),                    \
             QVariant::fromValue(Type(other)), std::is_same_v<Type, QString>}

// View flags live in the ViewState. The different value is !start, which works because every VIEW
// row is a bool.
#define VIEW(Name, start, missing)                                                                      \
    ValueRow{QStringLiteral(#Name), QStringLiteral("Filter"),                                         \
             [](const Settings&, const ViewState& v) { return QVariant::fromValue(v.Name); },         \
             [](Settings&, ViewState& view, const QVariant& v) { view.Name = v.value<decltype(view.Name)>(); }, \
             QVariant::fromValue(decltype(ViewState::Name)(start)),                                   \
             QVariant::fromValue(decltype(ViewState::Name)(missing)),                                 \
             QVariant::fromValue(decltype(ViewState::Name)(!(start))), false}

const QString kTahoma = QStringLiteral("Tahoma");

// Every value of the four keys, small screen. CubeH and DateFormat show what
// loading makes of their 0 and empty figures.
std::vector<ValueRow> AllValues()
{
    using S = QString;
    const S settings = QStringLiteral("Settings");
    // Expressions such as 11 + 11 - 4 spell out how CubeH is derived when stored as 0:
    // FontHDateNum plus FontHAgendaCount minus 4. When a Font key exists but lacks FontHDateNum,
    // its missing figure 12 gives 11 + 12 - 4 = 19. The rows whose start and missing figures
    // differ are CubeH, FontHDateNum, AgendaCount, InvalidBk and ViewMode; for all others the two
    // agree.
    return {
        SETTING("Settings", DataDir, S, S(), S(), QStringLiteral("/home/me/cal/")),
        SETTING("Settings", DataName, S, QStringLiteral("Orbelin.vrx"), QStringLiteral("Orbelin.vrx"),
                QStringLiteral("Work.vrx")),
        SETTING("Settings", Backup, bool, true, true, false),
        SETTING("Settings", AutoSIPUp, bool, false, false, true),
        SETTING("Settings", GroupScheme, int, 3, 3, 2),
        SETTING("Settings", SortComp, bool, false, false, true),
        SETTING("Settings", ShowCheckBox, bool, true, true, false),
        SETTING("Settings", ShowIcon, bool, true, true, false),
        SETTING("Settings", WordWrap, bool, true, true, false),
        SETTING("Settings", TabSize, int, 4, 4, 8),
        SETTING("Settings", ColTitleWidth, int, 0, 0, 120),
        SETTING("Settings", ColCategoryWidth, int, 0, 0, 60),
        SETTING("Settings", ColDateWidth, int, 0, 0, 55),
        SETTING("Settings", ColAutoFit, bool, false, false, true),
        SETTING("Settings", CateTreeColWName, int, 0, 0, 90),
        SETTING("Settings", CateTreeColWColor, int, 0, 0, 40),
        SETTING("Settings", CubeH, int, 11 + 11 - 4, 11 + 12 - 4, 30),
        SETTING("Settings", TreeLineSpace, int, 3, 3, 5),
        SETTING("Settings", AgendaNoDate, bool, false, false, true),
        SETTING("Settings", StartWeekDay, int, 1, 1, 2),
        SETTING("Settings", DateFormat, S, DefaultDateFormat(), DefaultDateFormat(), QStringLiteral("dd, MMM yyyy")),
        SETTING("Settings", DateIncWeek, bool, true, true, false),
        SETTING("Settings", DeviceTaskDir, S, Settings::DefaultDeviceTaskDir(), Settings::DefaultDeviceTaskDir(),
                QStringLiteral("/home/me/tasks")),
        SETTING("Settings", NativeFileDialog, bool, false, false, true),

        FONT(FontNameTitle, S, kTahoma, kTahoma, QStringLiteral("DejaVu Sans")),
        FONT(FontNameNote, S, kTahoma, kTahoma, QStringLiteral("DejaVu Serif")),
        FONT(FontNameDateNum, S, kTahoma, kTahoma, QStringLiteral("DejaVu Sans Mono")),
        FONT(FontNameAgendaCount, S, kTahoma, kTahoma, QStringLiteral("Liberation Sans")),
        FONT(FontNameCtrl, S, kTahoma, kTahoma, QStringLiteral("Noto Sans")),
        FONT(FontHTitle, int, 11, 11, 14),
        FONT(FontHNote, int, 11, 11, 15),
        FONT(FontHDateNum, int, 11, 12, 16),
        FONT(FontHAgendaCount, int, 11, 11, 17),
        FONT(FontHCtrl, int, 12, 12, 19),
        FONT(FontStrikeComp, bool, true, true, false),
        FONT(FontHBold, bool, true, true, false),
        FONT(FontHCompBold, bool, true, true, false),
        FONT(FontDateNumBold, bool, true, true, false),
        FONT(FontNBold, bool, false, false, true),
        FONT(FontLBold, bool, false, false, true),
        FONT(FontNCompBold, bool, false, false, true),
        FONT(FontLCompBold, bool, false, false, true),
        FONT(FontNoteBold, bool, false, false, true),
        FONT(FontAgendaCountBold, bool, false, false, true),
        FONT(FontCtrlBold, bool, false, false, true),
        FONT(FontHItalic, bool, false, false, true),
        FONT(FontNItalic, bool, false, false, true),
        FONT(FontLItalic, bool, false, false, true),
        FONT(FontHCompItalic, bool, false, false, true),
        FONT(FontNCompItalic, bool, false, false, true),
        FONT(FontLCompItalic, bool, false, false, true),
        FONT(FontNoteItalic, bool, false, false, true),
        FONT(FontDateNumItalic, bool, false, false, true),
        FONT(FontAgendaCountItalic, bool, false, false, true),
        FONT(FontCtrlItalic, bool, false, false, true),

        SETTING("Settings/Color", ColorComp, bool, false, false, true),
        SETTING("Settings/Color", DateNum, quint32, 0x000000, 0x000000, 0x102030),
        SETTING("Settings/Color", AgendaCount, quint32, 0x000000, 0x404040, 0x112233),
        SETTING("Settings/Color", AgendaComp, quint32, 0xC0C0C0, 0xC0C0C0, 0x123456),
        SETTING("Settings/Color", Highlight, quint32, 0xFF8080, 0xFF8080, 0x0080FF),
        SETTING("Settings/Color", Cursor, quint32, 0xFFB0B0, 0xFFB0B0, 0xB0B0FF),
        SETTING("Settings/Color", Current, quint32, 0x00FFFF, 0x00FFFF, 0xFFFF00),
        SETTING("Settings/Color", VacNum, quint32, 0x0000E0, 0x0000E0, 0x00E000),
        SETTING("Settings/Color", Mark, quint32, 0x0000E0, 0x0000E0, 0xE00000),
        SETTING("Settings/Color", Bk, quint32, 0xFFFFFF, 0xFFFFFF, 0xF0F0F0),
        SETTING("Settings/Color", WeekendBk, quint32, 0xDDFFFF, 0xDDFFFF, 0xDDDDFF),
        SETTING("Settings/Color", VacationBk, quint32, 0xD0FFFF, 0xD0FFFF, 0xD0D0FF),
        SETTING("Settings/Color", InvalidBk, quint32, 0xE0E0E0, 0xFFEBEB, 0x808080),
        SETTING("Settings/Color", InactiveDateNum, quint32, 0xBCBCBC, 0xBCBCBC, 0x0A0B0C),

        VIEW(ShowPrioHigh, true, true),
        VIEW(ShowPrioNormal, true, true),
        VIEW(ShowPrioLow, true, true),
        VIEW(HideCompMonth, false, false),
        VIEW(HideCompWeek, false, false),
        VIEW(HideCompPlan, false, false),
        VIEW(HideCompNodate, false, false),
        VIEW(HideCompAgenda, true, true),
        ValueRow{QStringLiteral("ViewMode"), QStringLiteral("Filter"),
                 [](const Settings&, const ViewState& v) { return QVariant(v.ViewMode); },
                 [](Settings&, ViewState& view, const QVariant& v) { view.ViewMode = v.toInt(); },
                 QVariant(0), QVariant(1), QVariant(3)},
        SETTING("Filter", AgendaStartDate, PackedDate, 0, 0, MakeDate(2024, 3, 1)),
        SETTING("Filter", AgendaEndDate, PackedDate, 0, 0, MakeDate(2024, 3, 31)),
    };
}

// The eleven value names of the Filter group, sorted as KeysOf returns them. A save with nothing
// changed must write exactly these.
const QStringList kFilterNames = {
    QStringLiteral("AgendaEndDate"),  QStringLiteral("AgendaStartDate"), QStringLiteral("HideCompAgenda"),
    QStringLiteral("HideCompMonth"),  QStringLiteral("HideCompNodate"),  QStringLiteral("HideCompPlan"),
    QStringLiteral("HideCompWeek"),   QStringLiteral("ShowPrioHigh"),    QStringLiteral("ShowPrioLow"),
    QStringLiteral("ShowPrioNormal"), QStringLiteral("ViewMode"),
};

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearStore(); }
    void TearDown() override
    {
        ClearStore();
        // The shown date format is process-wide state that LoadSettings and SetDateFormat change.
        // Resetting it keeps a format set in one test from leaking into the next.
        SetShownDateFormat(QString(), true);
    }

    static void ClearStore()
    {
        auto store = UserStore();
        const QFileInfo file(store->fileName());
        // A directory left where the store's file belongs would keep clear and sync from reaching
        // the disk, so it is removed first.
        if (file.isDir())
            QDir(file.filePath()).removeRecursively();
        store->clear();
        store->sync();
    }

    // Puts a value into the store the way another program (or an older
    // version) would.
    static void Plant(const QString& key, const QVariant& value)
    {
        auto store = UserStore();
        store->setValue(key, value);
        store->sync();
    }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        // Creates the store's folder in case it does not exist yet, so the raw bytes can be
        // written.
        QDir().mkpath(QFileInfo(path).path());
        WriteFileBytes(path, bytes);
    }

    // Returns only the direct value names of one group, sorted, so subgroup values such as Font's
    // are not counted with their parent's.
    static QStringList KeysOf(const QString& group)
    {
        auto store = UserStore();
        store->beginGroup(group);
        QStringList keys = store->childKeys();
        keys.sort();
        return keys;
    }

    // A view state unlike the one an empty Filter key gives.
    static ViewState ScrambledView()
    {
        // Every field is the opposite of what loading an empty store gives (ViewMode List versus
        // 0), so a load that skipped any field would be caught.
        ViewState view;
        view.ShowPrioHigh = view.ShowPrioNormal = view.ShowPrioLow = false;
        view.HideCompMonth = view.HideCompWeek = view.HideCompPlan = view.HideCompNodate = true;
        view.HideCompAgenda = false;
        view.ViewMode = ViewState::List;
        return view;
    }
};

TEST_F(SettingsTest, EmptyStoreGivesStartValuesAndTheMonthView)
{
    // false selects the small-screen figures.
    Settings settings(false);
    ViewState view = ScrambledView();
    settings.LoadSettings(view);

    for (const ValueRow& row : AllValues()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(row.get(settings, view), row.start);
    }
    // Loading fills in defaults without marking the settings changed.
    EXPECT_FALSE(settings.SettingsChanged());
    EXPECT_EQ(ShownDateFormat(), DefaultDateFormat());
    EXPECT_TRUE(ShownDateIncWeek());
}

TEST_F(SettingsTest, ValueMissingFromAnExistingKeyTakesItsMissingDefault)
{
    // Four zero bytes under an unrelated name make each group exist while holding none of the real
    // values, so every row must take its missing figure.
    for (const QString& group : {QStringLiteral("Settings"), QStringLiteral("Settings/Font"),
                                 QStringLiteral("Settings/Color"), QStringLiteral("Filter")})
        Plant(group + QStringLiteral("/Unrelated"), QByteArray(4, '\0'));

    Settings settings(false);
    ViewState view = ScrambledView();
    settings.LoadSettings(view);

    for (const ValueRow& row : AllValues()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(row.get(settings, view), row.missing);
    }
}

// One screen class and store state, with the four figures that differ between them.
struct ScreenRow
{
    const char* name;
    bool largeScreen;
    bool keysExist;
    int treeLineSpace;
    int fontHDateNum;
    int fontHCtrl;
    int cubeH;
};

TEST_F(SettingsTest, ScreenClassChoosesStartAndMissingFigures)
{
    // Both screen classes raise FontHDateNum when it is missing from an existing Font key, from 11
    // to 12 on small screens and from 18 to 20 on large ones. The derived CubeH follows, so on a
    // large screen it goes from 18 + 18 - 4 = 32 to 18 + 20 - 4 = 34.
    const ScreenRow rows[] = {
        {"smallEmptyStore", false, false, 3, 11, 12, 11 + 11 - 4},
        {"smallKeysWithoutValues", false, true, 3, 12, 12, 11 + 12 - 4},
        {"largeEmptyStore", true, false, 6, 18, 20, 18 + 18 - 4},
        {"largeKeysWithoutValues", true, true, 6, 20, 20, 18 + 20 - 4},
    };
    for (const ScreenRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one store, so each row starts empty. keysExist plants values only to make
        // the Settings and Font keys exist.
        ClearStore();
        if (row.keysExist) {
            Plant(QStringLiteral("Settings/Unrelated"), 0);
            Plant(QStringLiteral("Settings/Font/Unrelated"), 0);
        }
        Settings settings(row.largeScreen);
        ViewState view;
        settings.LoadSettings(view);
        EXPECT_EQ(settings.TreeLineSpace(), row.treeLineSpace);
        EXPECT_EQ(settings.Fonts().FontHDateNum, row.fontHDateNum);
        EXPECT_EQ(settings.Fonts().FontHCtrl, row.fontHCtrl);
        EXPECT_EQ(settings.CubeH(), row.cubeH);
    }
}

TEST_F(SettingsTest, EveryValueSurvivesSaveAndLoad)
{
    Settings settings(false);
    ViewState view;
    settings.LoadSettings(view);
    for (const ValueRow& row : AllValues()) {
        SCOPED_TRACE(row.name.toStdString());
        row.set(settings, view, row.other);
        // Each setter must take effect at once, before any save.
        ASSERT_EQ(row.get(settings, view), row.other);
    }
    ASSERT_TRUE(settings.SettingsChanged());
    // SaveSettings leaves out DataDir, DataName and Backup, so SaveFileLocation is needed as well
    // for every row to reach the store.
    ASSERT_TRUE(settings.SaveSettings(view));
    ASSERT_TRUE(settings.SaveFileLocation());
    // A successful save clears the changed mark.
    EXPECT_FALSE(settings.SettingsChanged());

    auto store = UserStore();
    for (const ValueRow& row : AllValues()) {
        SCOPED_TRACE(row.name.toStdString());
        const QVariant stored = store->value(row.group + u'/' + row.name);
        EXPECT_EQ(stored.typeId(), QMetaType::QString);
        // Every value, bools and colours included, is stored as a string. Non-text rows must also
        // parse as an int, which is the plain-integer form the store is expected to hold.
        if (!row.text) {
            // A plain integer.
            bool isNumber = false;
            stored.toString().toInt(&isNumber);
            EXPECT_TRUE(isNumber) << stored.toString().toStdString();
        }
    }

    Settings loaded(false);
    ViewState loadedView;
    loaded.LoadSettings(loadedView);
    for (const ValueRow& row : AllValues()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(row.get(loaded, loadedView), row.other);
    }
    // Loading also updates the shown date format and week flag to the stored values.
    EXPECT_EQ(ShownDateFormat(), QStringLiteral("dd, MMM yyyy"));
    EXPECT_FALSE(ShownDateIncWeek());
}

TEST_F(SettingsTest, SettersMarkTheSettingsChangedOnlyWhenTheValueDiffers)
{
    Settings settings(false);
    ViewState view;
    for (const ValueRow& row : AllValues()) {
        // Filter rows other than the agenda dates are skipped: their setter writes only the
        // ViewState, which SettingsChanged cannot see.
        if (row.group == QStringLiteral("Filter") && row.name != QStringLiteral("AgendaStartDate")
            && row.name != QStringLiteral("AgendaEndDate"))
            continue; // held by the view state
        SCOPED_TRACE(row.name.toStdString());
        // A fresh object per row keeps one row's change from hiding another's.
        Settings fresh(false);
        const QVariant before = row.get(fresh, view);
        // Setting the current value again must not mark a change.
        row.set(fresh, view, before);
        EXPECT_FALSE(fresh.SettingsChanged());
        row.set(fresh, view, row.other);
        EXPECT_TRUE(fresh.SettingsChanged());
    }
    // SetGroupScheme returns whether the value changed: 3 is the unloaded start value, so false; 0
    // differs, so true; 0 again, so false.
    EXPECT_FALSE(settings.SetGroupScheme(3));
    EXPECT_TRUE(settings.SetGroupScheme(0));
    EXPECT_FALSE(settings.SetGroupScheme(0));
}

TEST_F(SettingsTest, SaveOnAFreshObjectWritesOnlyTheFilterKey)
{
    Settings settings(false);
    ViewState view;
    settings.LoadSettings(view);
    // With nothing changed, the only group SaveSettings writes is Filter, and it writes all eleven
    // of its names.
    ASSERT_TRUE(settings.SaveSettings(view));

    EXPECT_EQ(UserStore()->childGroups(), QStringList{QStringLiteral("Filter")});
    EXPECT_EQ(KeysOf(QStringLiteral("Filter")), kFilterNames);

    // The start-up's SaveFileLocation then creates the Settings key with the location alone.
    ASSERT_TRUE(settings.SaveFileLocation());
    EXPECT_EQ(KeysOf(QStringLiteral("Settings")),
              (QStringList{QStringLiteral("Backup"), QStringLiteral("DataDir"), QStringLiteral("DataName")}));
    EXPECT_TRUE(UserStore()->childGroups().contains(QStringLiteral("Settings")));
}

TEST_F(SettingsTest, ChangedSettingsWriteEverythingButTheFileLocation)
{
    Settings settings(false);
    ViewState view;
    settings.LoadSettings(view);
    settings.SetDataDir(QStringLiteral("/elsewhere/"));
    ASSERT_TRUE(settings.SettingsChanged()) << "the location setters mark the settings changed";
    // Changed settings write all of Settings, Font and Color except DataDir, DataName and Backup,
    // which only SaveFileLocation writes.
    ASSERT_TRUE(settings.SaveSettings(view));

    const QStringList settingsKeys = KeysOf(QStringLiteral("Settings"));
    EXPECT_FALSE(settingsKeys.contains(QStringLiteral("DataDir")));
    EXPECT_FALSE(settingsKeys.contains(QStringLiteral("DataName")));
    EXPECT_FALSE(settingsKeys.contains(QStringLiteral("Backup")));
    EXPECT_TRUE(settingsKeys.contains(QStringLiteral("GroupScheme")));
    // 31 Font values: 5 faces, 5 heights and 21 bold, italic or strike flags, as in AllValues. The
    // 14 Color values likewise match its Color rows.
    EXPECT_EQ(KeysOf(QStringLiteral("Settings/Font")).size(), 31);
    EXPECT_EQ(KeysOf(QStringLiteral("Settings/Color")).size(), 14);
}

// Values planted below Settings, and the CubeH that loading them must give.
struct CubeRow
{
    const char* name;
    std::vector<std::pair<QString, int>> stored; // key below Settings, number
    int cubeH;
};

TEST_F(SettingsTest, CubeHOfZeroIsDerivedFromTheFontHeights)
{
    // Traced: a Font key holding only a face makes FontHDateNum take its missing 12, so 11 + 12 -
    // 4 = 19. A stored 0 with heights 15 and 16 gives 15 + 16 - 4 = 27. A stored 25 is kept, and
    // -3 is treated like 0, giving 18.
    const CubeRow rows[] = {
        {"noFontKey", {}, 11 + 11 - 4},
        {"fontKeyWithoutHeights", {{QStringLiteral("Font/FontNameTitle"), -1}}, 11 + 12 - 4},
        {"storedZero", {{QStringLiteral("CubeH"), 0}, {QStringLiteral("Font/FontHDateNum"), 15},
                        {QStringLiteral("Font/FontHAgendaCount"), 16}}, 15 + 16 - 4},
        {"storedFigureKept", {{QStringLiteral("CubeH"), 25}}, 25},
        {"negativeTakenAsZero", {{QStringLiteral("CubeH"), -3}}, 11 + 11 - 4},
    };
    for (const CubeRow& row : rows) {
        SCOPED_TRACE(row.name);
        ClearStore();
        // Each pair is planted as a plain int below Settings.
        for (const auto& [key, number] : row.stored)
            Plant(QStringLiteral("Settings/") + key, number);
        Settings settings(false);
        ViewState view;
        settings.LoadSettings(view);
        EXPECT_EQ(settings.CubeH(), row.cubeH);
        // After loading, CubeH already holds the derived figure, so CubeH and EffectiveCubeH
        // agree.
        EXPECT_EQ(settings.EffectiveCubeH(), row.cubeH);
    }

    // The preferences may set 0 again; the views then use the derived height.
    Settings settings(true);
    settings.SetCubeH(0);
    // Large-screen default heights give 18 + 18 - 4 = 32.
    EXPECT_EQ(settings.EffectiveCubeH(), 18 + 18 - 4);
    // The static form works from a given height and fonts, and a nonzero height passes through
    // unchanged.
    EXPECT_EQ(Settings::EffectiveCubeH(25, settings.Fonts()), 25);
}

TEST_F(SettingsTest, EmptyDateFormatBecomesTheDefaultPicture)
{
    // An empty stored format becomes the default on load without marking a change.
    Plant(QStringLiteral("Settings/DateFormat"), QString());
    // A stored 0 reads as false and reaches the shown week flag.
    Plant(QStringLiteral("Settings/DateIncWeek"), 0);
    Settings settings(false);
    ViewState view;
    settings.LoadSettings(view);
    EXPECT_EQ(settings.DateFormat(), DefaultDateFormat());
    EXPECT_FALSE(settings.SettingsChanged());
    EXPECT_EQ(ShownDateFormat(), DefaultDateFormat());
    EXPECT_FALSE(ShownDateIncWeek());

    // The setters update the shown format and flag at once, not only on save.
    EXPECT_TRUE(settings.SetDateFormat(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(ShownDateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(settings.SetDateIncWeek(true));
    EXPECT_TRUE(ShownDateIncWeek());
}

TEST_F(SettingsTest, FileLocationTooLongToStoreKeepsTheStoredPair)
{
    Settings settings(false);
    settings.SetDataDir(QStringLiteral("/old/"));
    settings.SetDataName(QStringLiteral("Old.vrx"));
    ASSERT_TRUE(settings.SaveFileLocation());

    // 1 + 252 + 1 = 254 characters, the longest text that can be stored.
    const QString longest = QStringLiteral("/") + QString(252, u'd') + QStringLiteral("/");
    settings.SetDataDir(longest);
    settings.SetDataName(QStringLiteral("New.vrx"));
    settings.SetBackup(false);
    ASSERT_TRUE(settings.SaveFileLocation()) << "254 characters still fit";
    EXPECT_EQ(UserStore()->value(QStringLiteral("Settings/DataDir")).toString(), longest);

    // At 255 characters SaveFileLocation fails and writes none of the three values. Loading then
    // still shows New.vrx and Backup false from the previous save, not a pair mixing old and new.
    settings.SetDataDir(longest + u'x');
    settings.SetDataName(QStringLiteral("Newer.vrx"));
    EXPECT_FALSE(settings.SaveFileLocation());

    Settings loaded(false);
    ViewState view;
    loaded.LoadSettings(view);
    EXPECT_EQ(loaded.DataDir(), longest);
    EXPECT_EQ(loaded.DataName(), QStringLiteral("New.vrx"));
    EXPECT_FALSE(loaded.Backup());
}

TEST_F(SettingsTest, NumbersWrittenByOthersAreAccepted)
{
    // Plain integers and decimal or hex text are all accepted: "1193046" is 0x123456, "0x10" is
    // 16, and "2" is ViewState::List.
    Plant(QStringLiteral("Settings/TabSize"), 7);
    Plant(QStringLiteral("Settings/Color/Highlight"), QStringLiteral("1193046"));
    Plant(QStringLiteral("Settings/Font/FontHNote"), QStringLiteral("0x10"));
    Plant(QStringLiteral("Filter/ViewMode"), QStringLiteral("2"));

    Settings settings(false);
    ViewState view;
    settings.LoadSettings(view);
    EXPECT_EQ(settings.TabSize(), 7);
    EXPECT_EQ(settings.Highlight(), 0x123456u);
    EXPECT_EQ(settings.Fonts().FontHNote, 16);
    EXPECT_EQ(view.ViewMode, ViewState::List);
}

struct GarbageRow
{
    const char* name;
    QString key;
    QVariant stored;
};

TEST_F(SettingsTest, UnusableValuesTakeTheirMissingDefault)
{
    // Each row stores one unusable value: a wrong type or form, or a number out of range (ViewMode
    // 9 and -1, GroupScheme 4, a zero font height, a negative TabSize, or text over 254
    // characters).
    const GarbageRow rows[] = {
        {"threeBytes", QStringLiteral("Settings/GroupScheme"), QByteArray("\x01\x02\x03", 3)},
        {"stringListForNumber", QStringLiteral("Settings/TabSize"), QStringList{QStringLiteral("1"), QStringLiteral("2")}},
        {"stringListForText", QStringLiteral("Settings/DataName"), QStringList{QStringLiteral("a"), QStringLiteral("b")}},
        {"binaryForText", QStringLiteral("Settings/Font/FontNameNote"), QByteArray("\x01\x02\x03\x04", 4)},
        {"wordForNumber", QStringLiteral("Settings/Color/InvalidBk"), QStringLiteral("grey")},
        {"unknownViewMode", QStringLiteral("Filter/ViewMode"), 9},
        {"negativeViewMode", QStringLiteral("Filter/ViewMode"), -1},
        {"unknownGroupScheme", QStringLiteral("Settings/GroupScheme"), 4},
        {"zeroFontHeight", QStringLiteral("Settings/Font/FontHDateNum"), 0},
        {"negativeTabSize", QStringLiteral("Settings/TabSize"), -4},
        {"overlongText", QStringLiteral("Settings/DataName"), QString(300, u'n')},
    };
    for (const GarbageRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the planted key exists, so its group exists too, and the rejected value must take
        // its missing figure, not its start figure.
        ClearStore();
        Plant(row.key, row.stored);
        Settings settings(false);
        ViewState view;
        settings.LoadSettings(view);
        for (const ValueRow& value : AllValues()) {
            // Only the table row stored under the planted key is checked.
            if (row.key == value.group + u'/' + value.name) {
                EXPECT_EQ(value.get(settings, view), value.missing) << value.name.toStdString();
            }
        }
    }
}

TEST_F(SettingsTest, UnwritableStoreMakesSavingFailAndKeepsTheChange)
{
    // A folder in place of the store's file cannot be written, whoever runs the test.
    const QString file = UserStore()->fileName();
    QFile::remove(file);
    // Any file is removed first, because mkpath cannot make a directory over an existing file.
    ASSERT_TRUE(QDir().mkpath(file));
    Settings settings(false);
    ViewState view;
    // Makes a real change, so SaveSettings actually tries to write.
    settings.SetSortComp(true);
    EXPECT_FALSE(settings.SaveSettings(view));
    // The failed save keeps the changed mark, so a later save retries the change.
    EXPECT_TRUE(settings.SettingsChanged());
    EXPECT_FALSE(settings.SaveFileLocation());
    // Removing the blocking folder lets the retry succeed with the held change.
    ClearStore();

    EXPECT_TRUE(settings.SaveSettings(view));
    EXPECT_FALSE(settings.SettingsChanged());
    EXPECT_TRUE(KeysOf(QStringLiteral("Settings")).contains(QStringLiteral("SortComp")));
}

// Earlier versions wrote every number as a 4-byte little-endian byte array.
TEST_F(SettingsTest, OldByteFormReadsAndAFreshSaveWritesPlainIntegers)
{
    const QString path = UserStore()->fileName();
    // Raw file text in QSettings' @ByteArray form for each number. ListSearchCol0 is a value
    // SaveSettings does not write.
    WriteFile(path, "[Filter]\nViewMode=@ByteArray(\\x2\\0\\0\\0)\nAgendaStartDate=@ByteArray(\\x1\\x83~\\0)\n\n"
                    "[Settings]\nDataName=Old.vrx\nTabSize=@ByteArray(\\b\\0\\0\\0)\n"
                    "StartWeekDay=@ByteArray(\\xff\\xff\\xff\\xff)\nListSearchCol0=@ByteArray(x\\0\\0\\0)\n"
                    "Color\\Highlight=@ByteArray(\\x80\\x80\\xff\\0)\nFont\\FontHTitle=@ByteArray(\\x16\\0\\0\\0)\n");
    Settings settings(false);
    ViewState view;
    settings.LoadSettings(view);
    EXPECT_EQ(view.ViewMode, ViewState::List);
    EXPECT_EQ(settings.AgendaStartDate(), MakeDate(2024, 3, 1));
    EXPECT_EQ(settings.DataName(), QStringLiteral("Old.vrx"));
    EXPECT_EQ(settings.TabSize(), 8);
    EXPECT_EQ(settings.StartWeekDay(), -1);
    EXPECT_EQ(settings.Highlight(), 0xFF8080u);
    EXPECT_EQ(settings.Fonts().FontHTitle, 22);
    // Column widths are read from the same byte form.
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("ListSearch"), 0, 5), 120);

    // A change makes SaveSettings rewrite every value it owns, now in plain-integer form.
    settings.SetSortComp(true);
    ASSERT_TRUE(settings.SaveSettings(view));
    const QByteArray text = ReadFileBytes(path);
    // Each owned number is now a plain integer, and DataName keeps its text.
    for (const char* line : {"\nViewMode=2\n", "\nAgendaStartDate=8291073\n", "\nTabSize=8\n", "\nStartWeekDay=-1\n",
                             "\nColor\\Highlight=16744576\n", "\nFont\\FontHTitle=22\n", "\nSortComp=1\n",
                             "\nDataName=Old.vrx\n"})
        EXPECT_TRUE(text.contains(line)) << line << " in\n" << text.constData();
    // A value the save does not write is kept as it was.
    EXPECT_TRUE(text.contains("\nListSearchCol0=@ByteArray(x\\0\\0\\0)\n")) << text.constData();

    // A new object reads the rewritten file back to the same values.
    Settings again(false);
    ViewState againView;
    again.LoadSettings(againView);
    EXPECT_EQ(againView.ViewMode, ViewState::List);
    EXPECT_EQ(again.TabSize(), 8);
    EXPECT_EQ(again.StartWeekDay(), -1);
    EXPECT_TRUE(again.SortComp());
}

// A full disk (the process's file size limit stands in for one): saving
// fails, the settings file keeps what it held, no temporary file is left,
// and the change is kept for the next save, which works once there is room.
TEST_F(SettingsTest, FullDiskKeepsTheOldSettingsFileAndTheChange)
{
    Settings settings(false);
    ViewState view;
    settings.LoadSettings(view);
    // Changing and saving every row makes the file large, over 1000 bytes, so the half-size and
    // one-byte-short limits cut a rewrite partway.
    for (const ValueRow& row : AllValues())
        row.set(settings, view, row.other);
    ASSERT_TRUE(settings.SaveSettings(view));
    ASSERT_TRUE(settings.SaveFileLocation());
    const QString path = UserStore()->fileName();
    const QByteArray old = ReadFileBytes(path);
    ASSERT_GT(old.size(), 1000);
    // Files in the store's folder before the failures, used to show that no temporary file is
    // left.
    const QStringList files = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);

    // The limits of 0, half the file and one byte short stop the rewrite at the start, in the
    // middle and just before the end.
    for (const rlim_t limit : {rlim_t(0), rlim_t(old.size() / 2), rlim_t(old.size() - 1)}) {
        SCOPED_TRACE(limit);
        // Toggling TabSize gives each pass a real change; the first pass turns 8 into 9.
        settings.SetTabSize(settings.TabSize() == 8 ? 9 : 8);
        // A new DataName in each pass gives SaveFileLocation something to write as well.
        settings.SetDataName(QStringLiteral("Elsewhere%1.vrx").arg(limit));
        bool saved = true;
        bool located = true;
        {
            // The limit ends when full goes out of scope, before the checks that read the file.
            FileSizeLimit full(limit);
            ASSERT_TRUE(full.IsSet());
            saved = settings.SaveSettings(view);
            located = settings.SaveFileLocation();
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(located);
        EXPECT_TRUE(settings.SettingsChanged());
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), files);
        Settings loaded(false);
        ViewState loadedView;
        loaded.LoadSettings(loadedView);
        // The store still holds 8 from the earlier successful save.
        EXPECT_EQ(loaded.TabSize(), 8);
    }

    // With the limit gone, the held changes save.
    ASSERT_TRUE(settings.SaveSettings(view));
    ASSERT_TRUE(settings.SaveFileLocation());
    EXPECT_FALSE(settings.SettingsChanged());
    Settings loaded(false);
    ViewState loadedView;
    loaded.LoadSettings(loadedView);
    EXPECT_EQ(loaded.TabSize(), settings.TabSize());
    EXPECT_EQ(loaded.DataName(), settings.DataName());
}

TEST_F(SettingsTest, ListControlsKeepTheirOwnValues)
{
    // A const object is enough: these read and write methods go straight to the store and do not
    // mark the settings changed.
    const Settings settings(false);
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("ListSearch"), 1, 77), 77);
    // Absent values give ListViewStyle 1 and FileTypeFilter 0.
    EXPECT_EQ(settings.ReadListViewStyle(), 1);
    EXPECT_EQ(settings.ReadFileTypeFilter(), 0);

    ASSERT_TRUE(settings.WriteColumnWidth(QStringLiteral("ListSearch"), 1, 120));
    ASSERT_TRUE(settings.WriteColumnWidth(QStringLiteral("CateList"), 0, 90));
    ASSERT_TRUE(settings.WriteListViewStyle(3));
    ASSERT_TRUE(settings.WriteFileTypeFilter(1));
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("ListSearch"), 1, 77), 120);
    // Widths are stored per control and column, for example ListSearchCol1, so column 0 still
    // returns its default 66.
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("ListSearch"), 0, 66), 66);
    EXPECT_EQ(settings.ReadListViewStyle(), 3);
    EXPECT_EQ(settings.ReadFileTypeFilter(), 1);
    EXPECT_FALSE(settings.SettingsChanged());

    // Only the four written values exist, each directly in the Settings group.
    EXPECT_EQ(KeysOf(QStringLiteral("Settings")),
              (QStringList{QStringLiteral("CateListCol0"), QStringLiteral("FileTypeFilter"),
                           QStringLiteral("ListSearchCol1"), QStringLiteral("ListViewStyle")}));
}

TEST_F(SettingsTest, WindowGeometryIsKeptAsBytesBesideTheOtherValues)
{
    const Settings settings(false);
    // Without stored geometry, an empty array comes back.
    EXPECT_TRUE(settings.ReadWindowGeometry().isEmpty());
    // As the main window stored it before: QSettings' own form of bytes.
    QByteArray geometry("\x01\xd9\xd0\xcb\0\x03\0\0", 8);
    Plant(QStringLiteral("Window/Geometry"), geometry);
    EXPECT_EQ(settings.ReadWindowGeometry(), geometry);

    // A column width is written first to show that the geometry write keeps the other values.
    ASSERT_TRUE(settings.WriteColumnWidth(QStringLiteral("ListSearch"), 1, 120));
    // Adds a comma, an equals sign, a quote and a high byte, all of which need escaping in the
    // file text.
    geometry += QByteArray("\xff,=\"", 4);
    ASSERT_TRUE(settings.WriteWindowGeometry(geometry));
    EXPECT_EQ(settings.ReadWindowGeometry(), geometry);
    EXPECT_EQ(UserStore()->value(QStringLiteral("Window/Geometry")).toByteArray(), geometry);
    EXPECT_EQ(settings.ReadColumnWidth(QStringLiteral("ListSearch"), 1, 77), 120);
    {
        FileSizeLimit full(0);
        ASSERT_TRUE(full.IsSet());
        // With no room the write fails and the stored geometry stays as it was.
        EXPECT_FALSE(settings.WriteWindowGeometry(QByteArray("lost")));
    }
    EXPECT_EQ(settings.ReadWindowGeometry(), geometry);
}

TEST(FontSettingsTest, EntriesReachTheirOwnFlagsAndShareTheTitleFace)
{
    FontSettings fonts = FontSettings::Defaults(true);
    // Every entry from EntryH through EntryLComp shares FontNameTitle as its face.
    for (int e = FontSettings::EntryH; e <= FontSettings::EntryLComp; ++e)
        EXPECT_EQ(&fonts.FaceOf(FontSettings::Entry(e)), &fonts.FontNameTitle);
    EXPECT_EQ(&fonts.HeightOf(FontSettings::EntryNote), &fonts.FontHNote);
    EXPECT_EQ(&fonts.HeightOf(FontSettings::EntryCtrl), &fonts.FontHCtrl);

    // Every entry has bold and italic flags of its own.
    std::vector<const bool*> flags;
    // kEntryCount entries each give two flag addresses. Sorting them and finding no duplicates
    // proves that no two entries share a flag.
    for (int e = 0; e < FontSettings::kEntryCount; ++e) {
        flags.push_back(&fonts.BoldOf(FontSettings::Entry(e)));
        flags.push_back(&fonts.ItalicOf(FontSettings::Entry(e)));
    }
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(std::unique(flags.begin(), flags.end()), flags.end());

    FontSettings changed = fonts;
    // Writing through BoldOf changes the named field, and operator== sees the difference. Because
    // changed is a copy, fonts still equals a fresh Defaults(true).
    changed.BoldOf(FontSettings::EntryNComp) = true;
    EXPECT_TRUE(changed.FontNCompBold);
    EXPECT_NE(changed, fonts);
    EXPECT_EQ(FontSettings::Defaults(true), fonts);
}

} // namespace
