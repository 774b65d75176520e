// The log viewer and the About window as Rewendle shows them: the conversion log in five columns,
// sorted by the column whose header the user clicks, its placement kept under "Rewendle" (apart
// from Glossend's), and the program's own row under Rewendle's title.
#pragma once

#include "common/LogViewer.h"

namespace upgrade {

inline constexpr long kTextTitle = 101;
inline constexpr long kAboutProgramText = kTextTitle;

// Date and time, template, old version, new version, backup: the fields of a conversion log line.
inline common::LogViewerLayout ConversionLogLayout() {
  return {.caption = 170,
          .columns = {{171, 20}, {172, 30}, {173, 10}, {174, 10}, {175, 30}},
          .settingsApplication = "Rewendle",
          .sortByHeader = true,
          .messageTitle = kTextTitle};
}

}  // namespace upgrade
