#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The settings store's file, written by the program itself in the INI syntax
// QSettings reads back. QSettings writes its file through a save file whose
// last buffered write can fail unnoticed, so a full disk would put a cut-off
// file in place of the settings; here the file is written whole, flushed and
// checked before it replaces the old one. Reading stays with QSettings.
//
// Keys are QSettings keys: groups separated by "/", each first-level group a
// section of the file, [General] for the keys outside any group.

// Whether QSettings can read a key it lists: no empty group or name. A file
// may still hold such keys ("=x", or "\\Name" in a section), which no
// QSettings can read or write.
bool IsAddressableSettingsKey(const QString& key);

// The whole text of a settings file holding these values, with the escapes
// and the value forms (plain text for numbers and texts, @ByteArray(...),
// @Variant(...) and the like for the rest) QSettings writes and reads back.
QByteArray SettingsFileText(const QVariantMap& values);

// Sets changes in the settings file at path (made with its folder when
// missing), every other value staying as QSettings reads it (keys it cannot
// read, see IsAddressableSettingsKey, are left out). The file is
// rewritten under the lock QSettings takes for it, and its modification time
// always moves forward, so every QSettings of this process sees the new
// values. False when the old file cannot be read or the new one cannot be
// written whole; the old file then stays as it was.
bool WriteSettingsFile(const QString& path, const QVariantMap& changes);
