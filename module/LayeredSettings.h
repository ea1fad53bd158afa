#pragma once
// The module's settings read from several files at once, key by key: a key the first file sets
// is taken from it, a key it leaves out comes from the next, as QSettings' fallbacks and KConfig's
// cascade do (the user's file over the system's over the one beside the program).
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// Says in a warning, once per file and remark and process, what is wrong with a settings file:
// "the settings file FILE <remark>".
void warnAboutSettingsFile(const QString& file, const QString& remark);

class LayeredSettings {
public:
    // The files, the one that wins first. Each is read as SettingsFile reads it; one that is
    // there but cannot be read is named in a warning (once per file and process) and counts as
    // empty.
    explicit LayeredSettings(const QStringList& files);

    // The value of "Section/Key" from the first file that sets it, else the fallback.
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    // The file the key's value comes from; empty when no file sets it.
    QString sourceOf(const QString& key) const;

private:
    struct Layer {
        QString file;
        std::unique_ptr<QSettings> settings;
    };
    const Layer* layerOf(const QString& key) const;
    std::vector<Layer> layers_;
};
