// The modules whose device service this machine does not have, as data: each function
// answers notAvailable (see module_definition_builder.h), except those by which the
// module can say itself that the service is missing ("is it available?"): they answer
// false. The events and views are declared so that the bundle finds them, though nothing
// here sends or draws them.
#pragma once

#include <initializer_list>

#include "modules/module.h"

namespace modules {

struct UnavailableModule {
  const char* name;
  std::initializer_list<const char*> functions;
  std::initializer_list<const char*> events;
  std::initializer_list<const char*> views;
  // Defined ahead of the other functions.
  std::initializer_list<const char*> answeringNo = {};
};

// The module-list entry whose instances define module as its row says.
ModuleClass moduleClass(const UnavailableModule& module);

// Events the remote-notifications subscriber sends through NotificationsPushTokenModule.
inline constexpr const char* kDevicePushTokenEvent = "onDevicePushToken";
inline constexpr const char* kDevicePushTokenErrorEvent = "onDevicePushTokenError";

// HTTP request and response objects.
inline constexpr UnavailableModule NativeFetchModule{
    "NativeFetch",
    {"startRequest", "cancelRequest", "readResponseText", "readResponseArrayBuffer"},
    {"onResponseData", "onRequestComplete", "onRequestError"},
    {}};
inline constexpr UnavailableModule AssetDownloadModule{"AssetDownload", {"downloadAsync"}, {}, {}};
// Network state and IP address.
inline constexpr UnavailableModule NetworkModule{
    "Network", {"getNetworkStateAsync", "getIpAddressAsync"}, {"onNetworkStateChanged"}, {}};

// Video playback view with scale modes and full screen.
inline constexpr UnavailableModule VideoModule{
    "Video",
    {"enterFullscreen", "exitFullscreen", "setContentFit"},
    {"onFullscreenEnter", "onFullscreenExit"},
    {"VideoView"}};
inline constexpr UnavailableModule BlurModule{"Blur", {}, {}, {"BlurView"}};
// Image view with caching and prefetching; compact hash-encoded blurred placeholders.
inline constexpr UnavailableModule ImageModule{"Image",
                                               {"prefetch", "clearMemoryCache", "clearDiskCache",
                                                "generateBlurhashAsync", "generateThumbhashAsync"},
                                               {},
                                               {"ImageView"}};
inline constexpr UnavailableModule LinearGradientModule{
    "LinearGradient", {}, {}, {"LinearGradientView"}};
// Native link previews of in-app routes.
inline constexpr UnavailableModule LinkPreviewModule{
    "LinkPreview", {}, {}, {"LinkPreviewView", "LinkPreviewTrigger", "LinkPreviewContent"}};

// Availability, credential state, sign-in requests, full-name formatting; the button.
inline constexpr UnavailableModule AppleAuthenticationModule{
    "AppleAuthentication",
    {"getCredentialStateAsync", "signInAsync", "refreshAsync", "signOutAsync", "formatFullName"},
    {"onCredentialRevoked"},
    {"AppleAuthenticationButton"},
    {"isAvailableAsync"}};
// The share sheet.
inline constexpr UnavailableModule SharingModule{
    "Sharing", {"shareAsync"}, {}, {}, {"isAvailableAsync"}};
// The App Store review prompt.
inline constexpr UnavailableModule StoreReviewModule{
    "StoreReview", {"requestReview"}, {}, {}, {"isAvailableAsync", "hasAction"}};
inline constexpr UnavailableModule KeepAwakeModule{
    "KeepAwake", {"activate", "deactivate"}, {}, {}, {"isAvailableAsync"}};
// Text, URLs and images; the paste button.
inline constexpr UnavailableModule ClipboardModule{
    "Clipboard",
    {"getStringAsync", "setStringAsync", "hasStringAsync", "getUrlAsync", "setUrlAsync",
     "hasUrlAsync", "getImageAsync", "setImageAsync", "hasImageAsync"},
    {"onClipboardChanged"},
    {"ClipboardPasteButton"}};
// Secure key-value storage in the keychain.
inline constexpr UnavailableModule SecureStoreModule{
    "SecureStore",
    {"getValueWithKeyAsync", "setValueWithKeyAsync", "deleteValueWithKeyAsync",
     "canUseBiometricAuthentication"},
    {},
    {}};
// The root view's background colour.
inline constexpr UnavailableModule SystemUIModule{
    "SystemUI", {"getBackgroundColorAsync", "setBackgroundColorAsync"}, {}, {}};
// The App Tracking Transparency permission and the advertising identifier.
inline constexpr UnavailableModule TrackingTransparencyModule{
    "TrackingTransparency",
    {"getTrackingPermissionsAsync", "requestTrackingPermissionsAsync", "getAdvertisingId"},
    {},
    {}};
// Brand, manufacturer, model, memory, operating system, device type, uptime.
inline constexpr UnavailableModule DeviceModule{
    "Device",
    {"getBrand", "getManufacturer", "getModelName", "getTotalMemory", "getOsName", "getOsVersion",
     "getDeviceTypeAsync", "getUptimeAsync"},
    {},
    {}};

inline constexpr UnavailableModule DocumentPickerModule{
    "DocumentPicker", {"getDocumentAsync"}, {}, {}};
// The legacy file-system interface: text files, directories, moving, copying and
// deleting, resumable downloads, uploads, disk storage.
inline constexpr UnavailableModule FileSystemLegacyModule{
    "FileSystemLegacy",
    {"getInfoAsync", "readAsStringAsync", "writeAsStringAsync", "deleteAsync", "moveAsync",
     "copyAsync", "makeDirectoryAsync", "readDirectoryAsync", "downloadAsync", "uploadAsync",
     "downloadResumableStartAsync", "downloadResumablePauseAsync", "getFreeDiskStorageAsync",
     "getTotalDiskStorageAsync"},
    {"onDownloadProgress", "onUploadProgress"},
    {}};

inline constexpr UnavailableModule FontModule{
    "Font", {"loadAsync", "unloadAsync", "isLoaded", "getLoadedFonts"}, {}, {}};
// Draws text in a font to an image.
inline constexpr UnavailableModule FontRendererModule{
    "FontRenderer", {"renderToImageAsync"}, {}, {}};
// Camera and photo library, with their permissions.
inline constexpr UnavailableModule ImagePickerModule{
    "ImagePicker",
    {"launchCameraAsync", "launchImageLibraryAsync", "getCameraPermissionsAsync",
     "requestCameraPermissionsAsync", "getMediaLibraryPermissionsAsync",
     "requestMediaLibraryPermissionsAsync"},
    {},
    {}};

// In-app routes as user activities (Handoff, search); the launch activity.
inline constexpr UnavailableModule UserActivityRoutesModule{
    "UserActivityRoutes", {"createActivity", "clearActivitiesAsync", "getLaunchActivity"}, {}, {}};
// The in-app browser and the authentication session.
inline constexpr UnavailableModule WebBrowserModule{
    "WebBrowser",
    {"openBrowserAsync", "dismissBrowser", "openAuthSessionAsync", "dismissAuthSession",
     "warmUpAsync", "coolDownAsync"},
    {},
    {}};

// The notification modules: their events arrive only from the remote-notifications
// subscriber. Background notification tasks.
inline constexpr UnavailableModule NotificationsBackgroundTaskModule{
    "NotificationsBackgroundTask", {"registerTaskAsync", "unregisterTaskAsync"}, {}, {}};
// The application badge count.
inline constexpr UnavailableModule NotificationsBadgeModule{
    "NotificationsBadge", {"getBadgeCountAsync", "setBadgeCountAsync"}, {}, {}};
// Notification categories.
inline constexpr UnavailableModule NotificationsCategoriesModule{
    "NotificationsCategories",
    {"getNotificationCategoriesAsync", "setNotificationCategoryAsync",
     "deleteNotificationCategoryAsync"},
    {},
    {}};
// Notification events and the last notification response.
inline constexpr UnavailableModule NotificationsEmitterModule{
    "NotificationsEmitter",
    {"getLastNotificationResponseAsync", "clearLastNotificationResponseAsync"},
    {"onDidReceiveNotification", "onDidReceiveNotificationResponse",
     "onDidClearNotificationResponse"},
    {}};
// Handling of incoming notifications.
inline constexpr UnavailableModule NotificationsHandlerModule{
    "NotificationsHandler",
    {"handleNotificationAsync"},
    {"onHandleNotification", "onHandleNotificationTimeout"},
    {}};
// Notification permissions.
inline constexpr UnavailableModule NotificationsPermissionsModule{
    "NotificationsPermissions", {"getPermissionsAsync", "requestPermissionsAsync"}, {}, {}};
// Presented notifications: list and dismiss.
inline constexpr UnavailableModule NotificationsPresenterModule{
    "NotificationsPresenter",
    {"getPresentedNotificationsAsync", "dismissNotificationAsync", "dismissAllNotificationsAsync"},
    {},
    {}};
// The device push token; the remote-notifications subscriber reports registration
// results through its events.
inline constexpr UnavailableModule NotificationsPushTokenModule{
    "NotificationsPushToken",
    {"getDevicePushTokenAsync", "unregisterForNotificationsAsync"},
    {kDevicePushTokenEvent, kDevicePushTokenErrorEvent},
    {}};
// Scheduling local notifications.
inline constexpr UnavailableModule NotificationsSchedulerModule{
    "NotificationsScheduler",
    {"scheduleNotificationAsync", "cancelScheduledNotificationAsync",
     "cancelAllScheduledNotificationsAsync", "getAllScheduledNotificationsAsync",
     "getNextTriggerDateAsync"},
    {},
    {}};
// The installation identifier and server registration information.
inline constexpr UnavailableModule NotificationsServerRegistrationModule{
    "NotificationsServerRegistration",
    {"getInstallationIdAsync", "getRegistrationInfoAsync", "setRegistrationInfoAsync"},
    {},
    {}};

}  // namespace modules
