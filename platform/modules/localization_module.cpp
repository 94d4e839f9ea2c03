// Localization answers from ICU's view of the process: its default locale (from the
// environment's LANG / LC_* settings) and default time zone.
#include "modules/localization_module.h"

#include <nlohmann/json.hpp>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

#include "modules/module_definition_builder.h"

namespace modules {
namespace {

JSONValue textOrNull(const char* text) {
  return text && *text ? JSONValue(text) : JSONValue(nullptr);
}

JSONValue locales(const JSONValue&) {
  const icu::Locale& locale = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  auto tag = locale.toLanguageTag<std::string>(status);
  if (U_FAILURE(status)) tag = "und";
  return JSONValue::array({{{"languageTag", tag},
                            {"languageCode", textOrNull(locale.getLanguage())},
                            {"regionCode", textOrNull(locale.getCountry())}}});
}

JSONValue calendars(const JSONValue&) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
  if (U_FAILURE(status) || !calendar) {
    throw runtime::NativeModuleError("ERR_CALENDAR", "The default calendar is not available");
  }
  icu::UnicodeString zoneId;
  calendar->getTimeZone().getID(zoneId);
  std::string zone;
  zoneId.toUTF8String(zone);
  const int firstWeekday = calendar->getFirstDayOfWeek(status);  // 1 is Sunday
  return JSONValue::array(
      {{{"calendar", calendar->getType()},
        {"timeZone", zone},
        {"firstWeekday", U_SUCCESS(status) ? JSONValue(firstWeekday) : JSONValue(nullptr)}}});
}

}  // namespace

runtime::ModuleDefinition LocalizationModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("getLocales", locales)
      .function("getCalendars", calendars)
      .events({"onLocaleSettingsChanged", "onCalendarSettingsChanged"})
      .build();
}

}  // namespace modules
