// orbelin: the desktop program.
//
//   orbelin [DATA-FILE]
//   orbelin --grab FILE.png [--view month|week|list|nodate] [--date YYYY-MM-DD] [--today YYYY-MM-DD]
//           [--dialog task] [--size WxH|first|min] [DATA-FILE]

#include "GrabPrompts.h"
#include "dialogs/DialogRunner.h"
#include "model/CalendarStore.h"
#include "model/Clock.h"
#include "model/DayList.h"
#include "model/PackedDate.h"
#include "model/ViewState.h"
#include "views/CMainFrame.h"
#include "views/CMainView.h"
#include "views/CPlannerApp.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QApplication>
#include <QDialog>
#include <QDate>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Printed to standard output for --help, and after every error message on standard error.
const char kUsage[] =
    "Usage: orbelin [DATA-FILE]\n"
    "       orbelin --grab FILE.png [--view month|week|list|nodate] [--date YYYY-MM-DD]\n"
    "                    [--today YYYY-MM-DD] [--dialog task] [--size WxH|first|min]\n"
    "                    [DATA-FILE]\n"
    "\n"
    "Opens DATA-FILE, or the calendar used last.\n"
    "\n"
    "  --grab FILE.png  start as usual, save a picture of the main window once\n"
    "                   the calendar is open, and quit. Nothing is written back:\n"
    "                   neither the calendar nor the settings.\n"
    "  --view MODE      with --grab: show the month, week, list or nodate view\n"
    "  --date DATE      with --grab: select this day (YYYY-MM-DD)\n"
    "  --today DATE     with --grab: take this day as today, so pictures\n"
    "                   come out alike on any day\n"
    "  --dialog task    with --grab: picture the task editor instead, opened on\n"
    "                   the selected day's first task (a new task on a day\n"
    "                   without tasks)\n"
    "  --size SIZE      with --grab: the window's size, WxH in pixels, first\n"
    "                   (the first start's on this screen) or min (the\n"
    "                   smallest); 720x720 without it\n"
    "  --help           show this text\n";

// Each member's default means "not given"; Parse fills in what the arguments set.
struct Options
{
    QString dataFile;
    QString grabFile;
    // An index into month, week, list, nodate, passed on to ActivateViewMode.
    std::optional<int> viewMode;
    PackedDate date = kNoDate;
    PackedDate today = kNoDate;
    bool taskEditor = false;
    // Kept as text and checked in Parse; main turns it into a window size.
    QString size;
};

int Fail(const QString& message)
{
    std::fprintf(stderr, "orbelin: %s\n\n%s", message.toLocal8Bit().constData(), kUsage);
    // Exit code 2 marks a usage error.
    return 2;
}

// Returns an exit code when the program should stop at once, or nothing.
std::optional<int> Parse(const QStringList& args, Options& options)
{
    // Index 0 is the program name. The value lambda takes the next argument by advancing i, and
    // fails when the option is the last one.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const auto value = [&](QString& out) {
            if (i + 1 >= args.size())
                return false;
            out = args.at(++i);
            return true;
        };
        // Help stops parsing at once, so arguments after it go unchecked.
        if (arg == u"--help" || arg == u"-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == u"--grab") {
            // An empty file name is refused too, since an empty grabFile means no picture is
            // wanted.
            if (!value(options.grabFile) || options.grabFile.isEmpty())
                return Fail(QStringLiteral("--grab needs a file name"));
        } else if (arg == u"--view") {
            QString mode;
            if (!value(mode))
                return Fail(QStringLiteral("--view needs a view"));
            const QStringList modes{QStringLiteral("month"), QStringLiteral("week"), QStringLiteral("list"),
                                   QStringLiteral("nodate")};
            // Matched without regard to case; the list's order gives the index.
            const int index = int(modes.indexOf(mode.toLower()));
            if (index < 0)
                return Fail(QStringLiteral("unknown view \"%1\"").arg(mode));
            options.viewMode = index;
        } else if (arg == u"--date" || arg == u"--today") {
            QString text;
            if (!value(text))
                return Fail(QStringLiteral("%1 needs a date").arg(arg));
            // Only the ISO form, such as 2024-03-07, parses as valid.
            const QDate date = QDate::fromString(text, Qt::ISODate);
            if (!date.isValid())
                return Fail(QStringLiteral("not a date: \"%1\" (use YYYY-MM-DD)").arg(text));
            (arg == u"--date" ? options.date : options.today) = FromPlatformTime(date);
        } else if (arg == u"--size") {
            if (!value(options.size))
                return Fail(QStringLiteral("--size needs a size"));
            const QStringList parts = options.size.split(u'x');
            // toInt gives 0 for anything but a number, so "800x600" passes while "0x600", "wide"
            // or "1x2x3" do not.
            const bool pixels = parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0;
            if (!pixels && options.size != u"first" && options.size != u"min")
                return Fail(QStringLiteral("not a size: \"%1\" (use WxH, first or min)").arg(options.size));
        } else if (arg == u"--dialog") {
            QString dialog;
            if (!value(dialog))
                return Fail(QStringLiteral("--dialog needs a dialog"));
            if (dialog != u"task")
                return Fail(QStringLiteral("unknown dialog \"%1\" (there is: task)").arg(dialog));
            options.taskEditor = true;
        } else if (arg.startsWith(u"--")) {
            // Only a double dash marks an option; a single "-x" other than -h is taken as a data
            // file name.
            return Fail(QStringLiteral("unknown option \"%1\"").arg(arg));
        } else if (options.dataFile.isEmpty()) {
            options.dataFile = arg;
        } else {
            return Fail(QStringLiteral("only one data file can be opened"));
        }
    }
    // The picture-only options without --grab are an error.
    if (options.grabFile.isEmpty() &&
        (options.viewMode || options.date != kNoDate || options.today != kNoDate || options.taskEditor))
        return Fail(QStringLiteral("--view, --date, --today and --dialog go with --grab"));
    return std::nullopt;
}

// A termination signal ends the program the orderly way, so that the
// calendar and the settings are written as on any other close. The handler
// only wakes the event loop through a socket pair.
int g_signalSockets[2] = {-1, -1};

void OnTerminationSignal(int)
{
    // A signal handler may call only async-signal-safe functions, so it just writes one byte; the
    // byte is never read, it only makes the other socket readable.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalSockets[0], &byte, 1);
}

void EndOnTerminationSignals(CMainFrame* frame)
{
    // Without the socket pair the signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSockets) != 0)
        return;
    // The notifier is a child of the frame and goes with it.
    auto* notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, frame);
    QObject::connect(notifier, &QSocketNotifier::activated, frame, [frame, notifier] {
        // Disabled at once: the byte stays unread, so the notifier would otherwise fire again and
        // again.
        notifier->setEnabled(false);
        frame->SetLeaving();
        // Leaving the event loop lets main destroy the frame the usual way.
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupted instead of letting them fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

// The first task of a day in the order the day lists them (High, Normal,
// Low), or -1.
int FirstTaskOfDay(const CalendarStore& store, PackedDate day)
{
    const DayList* list = store.GetDayList(day);
    if (!list)
        return -1;
    // The first id that IsLive accepts wins; none gives -1.
    for (const auto* tasks : {&list->High, &list->Normal, &list->Low})
        for (const qint32 task : *tasks)
            if (store.IsLive(task))
                return task;
    return -1;
}

bool SavePicture(QWidget& window, const QString& file)
{
    // QPixmap::save picks the image format from the file's suffix.
    if (window.grab().save(file))
        return true;
    std::fprintf(stderr, "orbelin: cannot write %s\n", file.toLocal8Bit().constData());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Options are read before the window system starts, so a picture can be
    // taken without a display.
    QStringList args;
    // QApplication is not built yet, so the arguments are converted here from the local encoding.
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Options options;
    if (const auto stop = Parse(args, options))
        return *stop;
    const bool grab = !options.grabFile.isEmpty();
    // Offscreen only when the user has not chosen a platform.
    if (grab && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    if (!grab) {
        CPlannerApp planner;
        planner.InitInstance(options.dataFile);
        EndOnTerminationSignals(planner.Frame());
        const int result = app.exec();
        // After the event loop ends, the frame is destroyed before planner goes out of scope.
        planner.DestroyFrame();
        return result;
    }

    // The fixed day is set before the planner is built.
    if (options.today != kNoDate)
        Clock::SetToday(options.today);
    GrabPrompts prompts;
    CPlannerApp planner(&prompts);

    // A picture: the user's settings are read, but whatever the start-up
    // would store (the file's place, the view) goes to a throwaway folder.
    planner.InitInstance(options.dataFile, false);
    // The folder lives until main returns; the settings path is moved only after InitInstance, so
    // the user's settings were read first.
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    CMainFrame* frame = planner.Frame();
    frame->SetPersistent(false);
    // Pictures come out alike on every machine: the first-start size, not
    // the user's window or the screen's.
    QSize size = CMainFrame::DefaultSize();
    const QSize minimum = frame->minimumSizeHint();
    // With "first" but no primary screen, the size text has no x to split on, so DefaultSize
    // stays.
    if (options.size == u"min")
        size = minimum;
    else if (options.size == u"first" && QGuiApplication::primaryScreen())
        size = CMainFrame::FirstStartSize(QGuiApplication::primaryScreen()->availableSize(), minimum);
    else if (const QStringList parts = options.size.split(u'x'); parts.size() == 2)
        size = QSize(parts[0].toInt(), parts[1].toInt());
    frame->resize(size);
    frame->show();

    // Stays 1 unless a picture is saved.
    int result = 1;
    QObject::connect(frame->MainView(), &CMainView::StartupFinished, frame, [&] {
        CMainView* view = frame->MainView();
        // The date is chosen before the view mode is set and the command states are updated.
        if (options.date != kNoDate)
            view->NavigateTo(options.date, NavigateCode::ToDate);
        if (options.viewMode)
            view->ActivateViewMode(*options.viewMode);
        frame->UpdateCommandStates();
        // For the editor the script stands in for the user: it saves the dialog's picture and
        // answers Cancel, and it is cleared once the edit call returns.
        if (options.taskEditor) {
            // The editor is pictured as it opens, then left with Cancel.
            DialogRunner::SetScript([&](QDialog& dialog) {
                // The fields settle their scroll bars once shown.
                QCoreApplication::processEvents();
                if (SavePicture(dialog, options.grabFile))
                    result = 0;
                return int(QDialog::Rejected);
            });
            // The day shown after any --date navigation decides which task opens.
            const int task = FirstTaskOfDay(view->Context().planner.store, view->Context().planner.view.DisplayDate());
            if (task >= 0)
                view->EditTask(task);
            else
                view->NewTask();
            DialogRunner::ClearScript();
            QCoreApplication::quit();
            return;
        }
        // The picture is taken once everything the start-up set off has run.
        auto* dispatcher = QAbstractEventDispatcher::instance();
        // The connection sits in a shared pointer so the lambda can disconnect itself on its first
        // call.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, frame, [&, connection] {
            // aboutToBlock means the loop has run out of pending events; disconnecting first keeps
            // it to one picture.
            QObject::disconnect(*connection);
            if (SavePicture(*frame, options.grabFile))
                result = 0;
            QCoreApplication::quit();
        });
    });
    // Returns after one of the quit calls; the frame is then destroyed and result becomes the exit
    // code.
    app.exec();
    planner.DestroyFrame();
    return result;
}
