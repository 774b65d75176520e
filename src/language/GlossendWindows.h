// The log viewer and the About window as Glossend shows them: the language log in six columns,
// its placement kept under "Glossend", and the program's own row under Glossend's title.
#pragma once

#include "common/LogViewer.h"
#include "language/GlossendTexts.h"

namespace language {

inline constexpr long kAboutProgramText = kTextTitle;

inline common::LogViewerLayout LanguageLogLayout() {
  return {.caption = 350,
          .columns = {{171, 12}, {351, 18}, {353, 10}, {354, 10}, {172, 25}, {352, 25}},
          .settingsApplication = "Glossend",
          .sortByHeader = false,
          .messageTitle = kTextTitle};
}

}  // namespace language
