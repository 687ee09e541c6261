// Developer scene "cardgallery" (see CardGallery.cpp).
#pragma once

namespace GameScripts::UI::Cards {
void RegisterCardGallery();
}
