/*
 * Application delegate subscriber that stores the background URL session completion handler in
 * BackgroundSessionCompletions under its session identifier.
 */
#include "modules/file_system_background_subscriber.h"

#include "foundation/ns_class.h"
#include "modules/background_session_completions.h"

namespace modules {

bool FileSystemBackgroundSubscriber::respondsToSelector(uikit::Selector selector) const {
  // Responds to this one delegate selector only.
  return selector ==
         uikit::Selector::applicationHandleEventsForBackgroundURLSessionCompletionHandler;
}

void FileSystemBackgroundSubscriber::
    applicationHandleEventsForBackgroundURLSessionCompletionHandler(
        uikit::UIApplication&, const std::string& identifier,
        std::function<void()> completionHandler) {
  // A second wake for the same identifier replaces the earlier handler.
  BackgroundSessionCompletions::shared().keep(identifier, std::move(completionHandler));
}

}  // namespace modules

NS_REGISTER_CLASS(modules::FileSystemBackgroundSubscriber)
