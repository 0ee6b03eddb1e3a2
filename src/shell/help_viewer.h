// The help window: the help file, opened at a numbered topic, beside the game. It shows that
// one file and nothing else: links lead to its own topics, web links to the desktop's browser.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <cstddef>

namespace zib {

// The help file is some 30 KB; one much larger would freeze the game while it is laid out.
inline constexpr std::size_t MaxHelpFileBytes = 256 * 1024;
inline constexpr std::size_t MaxHelpPictureBytes = 4 * 1024 * 1024;

// The help file's text, and its pictures from its own folder only, each read safely.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  HelpBrowser(QString path, QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QString folder_;
};

class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  explicit HelpViewer(QString path);
  void Open(int context);
  QTextBrowser* browser() const { return browser_; }

 private:
  void Load();
  void Follow(const QUrl& link);

  QString path_;
  HelpBrowser* browser_;
  bool loaded_ = false;
};

}  // namespace zib
