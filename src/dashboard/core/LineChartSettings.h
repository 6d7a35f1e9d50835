#pragma once

#include <QLatin1String>

// The settings keys of the value-history chart. Its settings popovers write most of them.
namespace LineChartSettings {
inline constexpr QLatin1String chartType("LnChartType");
inline constexpr QLatin1String assetCategory("LnChartAssetCategory");
inline constexpr QLatin1String collection("LnChartCollectionKey");
inline constexpr QLatin1String location("LnChartLocationKey");
inline constexpr QLatin1String stacked("qnStackedChart");
inline constexpr QLatin1String lineWidth("qnLineWidth");
inline constexpr QLatin1String showArea("qnShowArea");
inline constexpr QLatin1String showSymbols("qnShowSymbols");
inline constexpr QLatin1String dateRange("dateRange");
inline constexpr QLatin1String tagFilter("QNFilterIDArrayKey");
// Read by the chart print page only.
inline constexpr QLatin1String liabilityCategory("LnChartLiabilityCategory");
inline constexpr QLatin1String displayChanges("LnDisplayChanges");
inline constexpr QLatin1String displayPercent("LnDisplayPercent");
inline constexpr QLatin1String showGoal("qnShowGoal");
inline constexpr QLatin1String goalType("QNGoalTypeKey");
inline constexpr QLatin1String goalAmount("qnGoalAmount");
inline constexpr QLatin1String goalAgeAmount("qnGoalAgeAmount");
} // namespace LineChartSettings
