// The Qt Multimedia sound player.
#include "sound/qt_player.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <optional>
#include <utility>

#include "sound/module.h"
#include "sound/system_beep.h"
#include "sound/wav_check.h"

namespace zib {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {
  if (QCoreApplication::instance()) fallbackDir_ = QCoreApplication::applicationDirPath();
}

void QtSoundPlayer::EnsureDevices() {
  if (devices_) return;
  devices_ = new QMediaDevices(this);
  // An effect stays bound to the device it was made for; after a change, make them afresh.
  connect(devices_, &QMediaDevices::audioOutputsChanged, this, &QtSoundPlayer::DropAll);
}

void QtSoundPlayer::ResumePreparation() {
  held_ = false;
  Prepare(std::exchange(heldFiles_, {}));
}

QtSoundPlayer::~QtSoundPlayer() = default;

QString QtSoundPlayer::Locate(const QString& fileName) const {
  for (const QString& dir : {QDir::currentPath(), fallbackDir_}) {
    if (dir.isEmpty()) continue;
    // Anything but a folder: a pipe or a device in a sound's place is then refused by name.
    QFileInfo file(QDir(dir).filePath(fileName));
    if (file.exists() && !file.isDir()) return file.absoluteFilePath();
  }
  return {};
}

void QtSoundPlayer::Beep() { SystemBeep(); }

void QtSoundPlayer::PlayWav(const std::string& fileName) {
  // A new cue cuts off the sound still playing, even when its own file then fails.
  if (current_) current_->stop();
  current_ = nullptr;

  const QString name = QString::fromStdString(fileName);
  const QString path = Locate(name);
  if (path.isEmpty()) {
    QStringList places{QDir::toNativeSeparators(QDir::currentPath())};
    if (!fallbackDir_.isEmpty()) places << QDir::toNativeSeparators(fallbackDir_);
    ReportFile(name, tr("the file is not in %1.").arg(places.join(tr(" nor in "))));
    return;
  }
  if (!QFileInfo(path).isReadable()) {
    ReportFile(name, tr("%1 cannot be read.").arg(QDir::toNativeSeparators(path)));
    return;
  }
  if (auto it = broken_.find(path); it != broken_.end()) {
    ReportFile(name, it->second);
    return;
  }
  QSoundEffect* effect = Load(name, path, true);
  if (!effect) return;  // failed at once and reported
  if (QMediaDevices::defaultAudioOutput().isNull()) {
    if (!deviceReported_) Report(name, QString::fromLatin1(NoAudioDeviceReason));
    deviceReported_ = true;
    return;
  }
  effect->play();
  current_ = effect;
}

void QtSoundPlayer::Prepare(const std::vector<std::string>& fileNames) {
  if (held_) {
    heldFiles_ = fileNames;
    return;
  }
  for (const std::string& fileName : fileNames) {
    const QString name = QString::fromStdString(fileName);
    const QString path = Locate(name);
    if (!path.isEmpty() && !broken_.contains(path)) Load(name, path, false);
  }
}

QSoundEffect* QtSoundPlayer::Load(const QString& fileName, const QString& path, bool asked) {
  if (auto it = loaded_.find(path); it != loaded_.end()) {
    it->second.asked = it->second.asked || asked;
    return it->second.effect;
  }
  // Qt's sample cache waits for ever on a file whose header promises more than the file holds,
  // and destroying any sound effect then waits with it: the program could not end.
  if (const std::optional<std::string> fault = WavFileFault(path.toStdString())) {
    const QString reason = QString::fromStdString(*fault) + QLatin1Char('.');
    broken_[path] = reason;
    if (asked) ReportFile(fileName, reason);
    return nullptr;
  }
  EnsureDevices();
  auto* effect = new QSoundEffect(this);
  loaded_[path] = Loaded{fileName, effect, asked};
  connect(effect, &QSoundEffect::statusChanged, this, [this, path] { OnStatusChanged(path); });
  connect(effect, &QSoundEffect::playingChanged, this,
          [this, effect, fileName] { emit playingChanged(fileName, effect->isPlaying()); });
  // Loading and decoding run on Qt's sample-cache thread; the status says when it is done.
  effect->setSource(QUrl::fromLocalFile(path));
  auto it = loaded_.find(path);
  return it == loaded_.end() ? nullptr : it->second.effect;
}

void QtSoundPlayer::OnStatusChanged(const QString& path) {
  auto it = loaded_.find(path);
  if (it == loaded_.end() || it->second.effect->status() != QSoundEffect::Error) return;
  Loaded failed = it->second;
  loaded_.erase(it);
  failed.effect->disconnect(this);
  failed.effect->deleteLater();
  // Qt keeps the failed load cached and a new effect for the file would wait on it for ever, so
  // the file stays silent for the rest of the run.
  const QString reason = tr("it is not a WAV sound that can be decoded.");
  broken_[path] = reason;
  if (failed.asked) ReportFile(failed.fileName, reason);
}

void QtSoundPlayer::ReportFile(const QString& fileName, const QString& reason) {
  if (reported_.contains(fileName)) return;
  reported_.insert(fileName);
  Report(fileName, reason);
}

void QtSoundPlayer::Report(const QString& fileName, const QString& reason) {
  QMetaObject::invokeMethod(
      this,
      [this, fileName, reason] {
        if (onFailure_) onFailure_(fileName, reason);
      },
      Qt::QueuedConnection);
}

void QtSoundPlayer::DropAll() {
  current_ = nullptr;
  for (auto& [path, entry] : loaded_) {
    entry.effect->disconnect(this);
    entry.effect->stop();
    entry.effect->deleteLater();
  }
  loaded_.clear();
}

}  // namespace zib
