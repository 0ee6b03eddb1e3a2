// The game's sound on Qt Multimedia: the system beep, and one QSoundEffect per WAV file, decoded
// once and kept, so that a cue starts at once and never waits on the disk or the decoder.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sound/cues.h"

class QMediaDevices;
class QSoundEffect;

namespace zib {

class QtSoundPlayer : public QObject, public SoundPlayer {
  Q_OBJECT

 public:
  // Told the bare file name and a reason that reads well after "Cannot play FILE: ". Always called
  // later from the event loop, never from inside PlayWav, so a message box it opens does not
  // interrupt a turn half way.
  using FailureHandler = std::function<void(const QString& fileName, const QString& reason)>;

  explicit QtSoundPlayer(QObject* parent = nullptr);
  ~QtSoundPlayer() override;

  // Each file is reported at most once per run. A missing audio device is reported once per run,
  // with the file that found it, since it is the same failure for every file.
  void SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

  // Bare names are looked for in the current working directory, then in this directory (the
  // program's own directory unless changed).
  void SetFallbackDirectory(const QString& dir) { fallbackDir_ = dir; }
  // The absolute path a bare name resolves to now, or empty when it is in neither place.
  QString Locate(const QString& fileName) const;

  void Beep() override;
  void PlayWav(const std::string& fileName) override;
  // Starts loading these files in the background; files it cannot find are left for PlayWav to
  // report when a cue actually asks for them.
  void Prepare(const std::vector<std::string>& fileNames) override;

  // Keeps Prepare from touching the audio back end until ResumePreparation, so that a window
  // can paint first: opening the back end takes longer than drawing the whole game.
  void HoldPreparation() { held_ = true; }
  void ResumePreparation();

 signals:
  // A file's effect started or stopped (for tests and diagnostics).
  void playingChanged(const QString& fileName, bool playing);

 private:
  struct Loaded {
    QString fileName;
    QSoundEffect* effect = nullptr;
    bool asked = false;  // a cue wants it played, so a load failure must be reported
  };

  QSoundEffect* Load(const QString& fileName, const QString& path, bool asked);
  void EnsureDevices();
  void OnStatusChanged(const QString& path);
  void Report(const QString& fileName, const QString& reason);
  void ReportFile(const QString& fileName, const QString& reason);
  void DropAll();

  FailureHandler onFailure_;
  QString fallbackDir_;
  std::map<QString, Loaded> loaded_;   // by absolute path
  std::map<QString, QString> broken_;  // absolute path -> why it cannot be played
  QPointer<QSoundEffect> current_;     // the one sound that may be playing
  QSet<QString> reported_;
  bool deviceReported_ = false;
  QMediaDevices* devices_ = nullptr;  // made on first use
  bool held_ = false;
  std::vector<std::string> heldFiles_;
};

}  // namespace zib
