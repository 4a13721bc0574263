#pragma once
// Hands an analytics event to the platform bridge's trackEvent. params is the bridge's
// comma-separated key,value list; "default,default" when the event carries no value.
// One definition serves every subsystem; without the bridge method it does nothing.
#include <string>

void callBridgeTrackEvent(const std::string& name, const std::string& params = "default,default");
