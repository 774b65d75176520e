// Word's constants, with the values Word gives them. Only the ones callers use are listed; the
// members that take them raise "Bad parameter" for values they do not model.
#pragma once

namespace platform::word {

// WdFieldType.
inline constexpr long wdFieldEmpty = -1;
inline constexpr long wdFieldPage = 33;
inline constexpr long wdFieldFormTextInput = 70;

// WdTextFormFieldType.
inline constexpr long wdRegularText = 0;

// WdInformation.
inline constexpr long wdWithInTable = 12;
inline constexpr long wdEndOfRangeRowNumber = 14;

// WdUnits.
inline constexpr long wdCharacter = 1;
inline constexpr long wdParagraph = 4;
inline constexpr long wdLine = 5;
inline constexpr long wdStory = 6;

// WdMovementType.
inline constexpr long wdMove = 0;
inline constexpr long wdExtend = 1;

// WdCollapseDirection.
inline constexpr long wdCollapseEnd = 0;
inline constexpr long wdCollapseStart = 1;

// WdGoToItem and WdGoToDirection.
inline constexpr long wdGoToBookmark = -1;
inline constexpr long wdGoToPage = 1;
inline constexpr long wdGoToFirst = 1;
inline constexpr long wdGoToLast = -1;
inline constexpr long wdGoToAbsolute = 1;

// WdStoryType.
inline constexpr long wdMainTextStory = 1;
inline constexpr long wdEvenPagesHeaderStory = 6;
inline constexpr long wdPrimaryHeaderStory = 7;
inline constexpr long wdEvenPagesFooterStory = 8;
inline constexpr long wdPrimaryFooterStory = 9;
inline constexpr long wdFirstPageHeaderStory = 10;
inline constexpr long wdFirstPageFooterStory = 11;

// WdSaveOptions.
inline constexpr long wdDoNotSaveChanges = 0;
inline constexpr long wdSaveChanges = -1;
inline constexpr long wdPromptToSaveChanges = -2;

// WdWindowState.
inline constexpr long wdWindowStateNormal = 0;
inline constexpr long wdWindowStateMaximize = 1;
inline constexpr long wdWindowStateMinimize = 2;

// WdDefaultFilePath.
inline constexpr long wdDocumentsPath = 0;
inline constexpr long wdUserTemplatesPath = 2;
inline constexpr long wdStartupPath = 8;

}  // namespace platform::word
