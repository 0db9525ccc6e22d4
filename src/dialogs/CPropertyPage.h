#pragma once

#include "platform/gui/ViewContext.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class Settings;

// One page of the preferences sheet. It holds its values as the sheet opened
// them and writes them into the settings when the sheet ends with OK. The
// page lays its controls out for its width and the screen class and makes
// itself as tall as its content; the page container scrolls it when it does
// not fit.
class CPropertyPage : public QWidget
{
    Q_OBJECT

public:
    CPropertyPage(ViewContext& context, const QString& title, QWidget* parent = nullptr);

    ViewContext& Context() const { return m_context; }
    // The tab's title.
    const QString& Title() const { return m_title; }

    // Takes the width the container gives (never below MinimumWidth), lays
    // the controls out and sets the page's height to its content's; reports
    // a changed size with SizeReported.
    void FitToWidth(int width);

    // Reads the fields back and checks them, as the sheet does before it
    // leaves the page and before OK. False (after saying why): the page
    // stays.
    virtual bool ReadFields() { return true; }
    // OK: writes the page's values into the settings; each setter marks the
    // settings changed only for a value that differs.
    virtual void Apply(Settings& settings) = 0;

    // The narrowest page the coordinates of a screen class fit.
    virtual int MinimumWidth(bool large) const = 0;

signals:
    // 0x42D (page to container), posted: the page's size changed.
    void SizeReported();

protected:
    // Places the controls in a page width wide; returns the content height.
    virtual int LayoutPage(int width, bool large) = 0;

    void resizeEvent(QResizeEvent* event) override;

    // The check boxes and drop-down lists of the page templates, named after
    // their kind and control id.
    QCheckBox* MakeCheckBox(const QString& text, int controlId, bool checked);
    QComboBox* MakeComboBox(int controlId, bool editable);

private:
    ViewContext& m_context;
    QString m_title;
};
