// The help window: the help file, opened at a numbered topic, beside the game. It shows that
// one file and nothing else: links lead to its own topics, web links to the desktop's browser.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <optional>

namespace zib {

// The help file is some 50 KB; one much larger would freeze the game while it is laid out.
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
  // Pictures and text at k times their size; the text takes it when next set.
  void SetZoom(int k);

  // Scrolls so that the line holding the anchor is the first one shown; false for no such anchor.
  bool ShowTopic(const QString& anchor);
  // The text position of a named anchor, and the position shown at the top of the window.
  std::optional<int> AnchorPosition(const QString& anchor) const;
  int TopPosition() const;
  void ScrollToPosition(int position);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  qreal LineTop(int position) const;
  void MakeRoomBelow(int minimum, int maximum);

  std::filesystem::path folder_;  // as the file system spells it
  QFont font1x_;
  int zoom_ = 1;
};

class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  // The topics the game opens the help at: the anchors of the help file.
  static constexpr int ContentsContext = 101;
  static constexpr int HowToPlayContext = 105;
  static constexpr int CommandsContext = 106;
  static constexpr int EditorContext = 120;
  // The window's size at 1x; at a zoom it is as many times larger, as far as the screen allows.
  static constexpr QSize SizeAt1x{560, 520};

  explicit HelpViewer(std::filesystem::path file);
  // Shows the window with the topic's heading at its top.
  void Open(int context);
  // The text and its pictures at the game window's zoom; an open window grows or shrinks with it.
  void SetZoom(int k);
  // Sizes the window for the zoom and centres it over `window` (the game's or the editor's), on
  // that window's screen. For a help window about to be shown: one already open stays where the
  // player has put it.
  void PlaceBeside(const QWidget* window);
  HelpBrowser* browser() const { return browser_; }
  int zoom() const { return zoom_; }

 protected:
  bool event(QEvent* e) override;

 private:
  void Load();
  void Follow(const QUrl& link);
  // `size` fitted to the available area of the screen `window` is on, placed centred over
  // `over` and kept inside that area.
  void Place(QSize size, QRect over, const QWidget* window);

  std::filesystem::path file_;
  QString path_;  // the same, for showing and for links
  HelpBrowser* browser_;
  bool loaded_ = false;
  int zoom_ = 1;
  // Placed before its frame was known: fitted again once a window manager has framed it.
  bool framePending_ = false;
};

}  // namespace zib
