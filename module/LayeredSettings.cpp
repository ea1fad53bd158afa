/*
 * Looks a key up across several settings files in the order the caller lists them. The constructor
 * reads each file once into a layer and reports a bad one through the warning function. Lookups
 * then go through layerOf(), so value() and sourceOf() agree on which file wins.
 */
#include "module/LayeredSettings.h"

#include "module/SettingsFile.h"
#include "platform/app/Logging.h"

#include <QMutex>
#include <QSet>

// Said once: the settings are read again for every SOAP host.
void warnAboutSettingsFile(const QString& file, const QString& remark) {
    static QMutex mutex;
    static QSet<QString> said;
    const QMutexLocker lock(&mutex);
    const QString warning = file + u'\n' + remark;
    if (said.contains(warning)) return;
    said.insert(warning);
    qCWarning(lcSettings).noquote() << "the settings file" << file << remark;
}

LayeredSettings::LayeredSettings(const QStringList& files) {
    for (const QString& file : files) {
        QString problem;
        std::unique_ptr<QSettings> settings = readSettingsFile(file, problem);
        if (!problem.isEmpty()) warnAboutSettingsFile(file, problem + QStringLiteral("; the environment and the defaults are used"));
        // A file that failed still gets a layer, holding empty settings, so layerOf() needs no
        // null check.
        layers_.push_back({file, std::move(settings)});
    }
}

const LayeredSettings::Layer* LayeredSettings::layerOf(const QString& key) const {
    // A key present with an empty value counts as set and hides the same key in later files.
    for (const Layer& layer : layers_)
        if (layer.settings->contains(key)) return &layer;
    return nullptr;
}

QVariant LayeredSettings::value(const QString& key, const QVariant& fallback) const {
    const Layer* layer = layerOf(key);
    return layer ? layer->settings->value(key) : fallback;
}

QString LayeredSettings::sourceOf(const QString& key) const {
    const Layer* layer = layerOf(key);
    return layer ? layer->file : QString();
}
