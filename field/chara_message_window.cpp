#include "field/chara_message_window.h"

// The window's slide, typewriter, clicks and drawing come with the message
// window's own work.

void CharaMessageWindow::Update() {}

void CharaMessageWindow::Draw() {}
