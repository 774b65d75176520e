// The text numbers Glossend's procedures share.
#pragma once

namespace language {

inline constexpr long kTextTitle = 301;  // the title of every Glossend message
inline constexpr long kTextWordIntegration = 342;
inline constexpr long kTextExcelIntegration = 341;

}  // namespace language
