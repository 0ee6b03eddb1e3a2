// The help window: the help file, opened at a numbered topic, beside the game. It shows that
// one file and nothing else: links lead to its own topics, web links to the desktop's browser.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <cstddef>
#include <filesystem>

namespace zib {

// The help file is some 30 KB; one much larger would freeze the game while it is laid out.
inline constexpr std::size_t MaxHelpFileBytes = 256 * 1024;
inline constexpr std::size_t MaxHelpPictureBytes = 4 * 1024 * 1024;

// The help file's text, and its pictures: the game's own sprites ("sprite:WALL", drawn at the
// window's zoom by repeating pixels), and image files from the help file's own folder only, each
// read safely.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  HelpBrowser(std::filesystem::path folder, QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;
  void SetZoom(int k);

 private:
  std::filesystem::path folder_;  // as the file system spells it
  int zoom_ = 1;
};

class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  // The topics the game opens the help at: the anchors of the help file.
  static constexpr int ContentsContext = 101;
  static constexpr int HowToPlayContext = 105;
  static constexpr int CommandsContext = 106;

  explicit HelpViewer(std::filesystem::path file);
  void Open(int context);
  // The sprites in the text at the game window's zoom.
  void SetZoom(int k);
  QTextBrowser* browser() const { return browser_; }

 private:
  void Load();
  void Follow(const QUrl& link);

  std::filesystem::path file_;
  QString path_;  // the same, for showing and for links
  HelpBrowser* browser_;
  bool loaded_ = false;
  int zoom_ = 1;
};

}  // namespace zib
