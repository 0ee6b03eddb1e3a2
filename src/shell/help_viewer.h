// The help window: the help file, opened at a numbered topic, beside the game.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zib {

class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  explicit HelpViewer(QString path);
  void Open(int context);
  QTextBrowser* browser() const { return browser_; }

 private:
  QString path_;
  QTextBrowser* browser_;
  bool loaded_ = false;
};

}  // namespace zib
