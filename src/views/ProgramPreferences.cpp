/*
 * Supplies the main view's preferences callback, which runs the property sheet on the view's
 * context. It hands the sheet a hook that registers the running executable together with the app
 * and data-file icons read from resources.
 */
#include "views/ProgramPreferences.h"

#include "dialogs/CMyPropertySheet.h"
#include "platform/gui/Images.h"
#include "storage/FileWorkflow.h"
#include "views/CMainView.h"

#include <QCoreApplication>
#include <QFile>

namespace {
QByteArray ReadResource(const QString& path)
{
    QFile file(path);
    // An unreadable resource yields an empty byte array rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

std::function<bool(bool& completedDeleted, QWidget* parent)> ProgramPreferences(CMainView& view)
{
    return [&view](bool& completedDeleted, QWidget* parent) {
        return CMyPropertySheet::Edit(
            view.Context(), [&view] { return RestoreProgramFileAssociation(view.Workflow()); }, completedDeleted,
            parent);
    };
}

bool RestoreProgramFileAssociation(FileWorkflow& workflow)
{
    return workflow.RestoreFileAssociation(QCoreApplication::applicationFilePath(),
                                           ReadResource(Images::AppIconResource()),
                                           ReadResource(Images::DataFileIconResource()));
}
