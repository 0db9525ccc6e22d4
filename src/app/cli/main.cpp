#include "app/cli/CliCommands.h"
#include "app/cli/TerminalPrompts.h"
#include "model/LanguageModule.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

// Under a sanitizer the run ends the ordinary way, so the leak check sees
// everything freed.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define ORBELIN_QUICK_EXIT 1
#endif

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The desktop program's names, so the data file and settings are its own.
    QCoreApplication::setOrganizationName(u"Corvane Software"_s);
    QCoreApplication::setApplicationName(u"Orbelin Planner"_s);
    // Without the module the numbered texts are empty; the report goes to
    // standard error and the tool still runs.
    LanguageModule::Instance().Load();

    QTextStream out(stdout);
    QTextStream err(stderr);
    TerminalPrompts terminal(TerminalPrompts::StandardInputIsTerminal());
    CliEnvironment environment = CliEnvironment::FromProcess();
    if (TerminalPrompts::StandardInputIsTerminal())
        environment.prompts = &terminal;
#ifdef ORBELIN_QUICK_EXIT
    environment.singleRun = true;
#endif
    const int status = RunCli(QCoreApplication::arguments().mid(1), out, err, environment);
    out.flush();
    err.flush();
#ifdef ORBELIN_QUICK_EXIT
    // Every file the command wrote is closed; what is left is memory, which
    // the system takes back at once.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
#else
    return status;
#endif
}
