// Whether every text of a window is shown whole.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace zib::test {

// Every visible label, box or button at least as large as its own size hint: a narrower one has
// its words cut. Returns how many were checked, so that a caller can tell an empty window.
inline int ExpectEveryTextWhole(const QWidget& window) {
  int checked = 0;
  for (QWidget* part : window.findChildren<QWidget*>()) {
    if (!part->isVisible()) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(part); label && !label->wordWrap()) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(part)) text = button->text();
    if (text.isEmpty()) continue;
    ++checked;
    EXPECT_GE(part->width(), part->sizeHint().width()) << text.toStdString();
    EXPECT_GE(part->height(), part->sizeHint().height()) << text.toStdString();
  }
  return checked;
}

}  // namespace zib::test
