#include "play/button_manager.hpp"

void ButtonManager::Describe(platform::TypeBuilder<ButtonManager>& t) {
    t.staticField("redBrojLika", &ButtonManager::redBrojLika);
    t.staticField("isMakeUp", &ButtonManager::isMakeUp);
    t.staticField("komadOdece", &ButtonManager::komadOdece);
    t.staticField("buttonsDole", &ButtonManager::buttonsDole);
    t.staticField("settingsDole", &ButtonManager::settingsDole);
    t.staticField("dressUpPos", &ButtonManager::dressUpPos);
    t.staticField("dressUpZoom", &ButtonManager::dressUpZoom);
    t.staticField("makeUpPos", &ButtonManager::makeUpPos);
    t.staticField("makeUpZoom", &ButtonManager::makeUpZoom);
    t.staticField("hasCameraPremission", &ButtonManager::hasCameraPremission);
    t.staticField("HasReadWritePremission", &ButtonManager::HasReadWritePremission);
}
