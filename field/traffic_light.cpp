#include "field/traffic_light.h"

// The panel's animations and slide come with the traffic light's own work.

void TrafficLight::LoadAnimations() {}

void TrafficLight::SetAnimation(int /*id*/, int /*loops*/) {}

void TrafficLight::Update() {}
