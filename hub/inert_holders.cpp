/*
 * Registers the three classes during static initialisation, each under the name a scene binds.
 */
#include "hub/inert_holders.hpp"

namespace {

const scene::Registration<MenuesTexts> menues_texts_registration{"MenuesTexts"};
const scene::Registration<MenusTextsold> menus_textsold_registration{"MenusTextsold"};
const scene::Registration<BannerAd> banner_ad_registration{"BannerAd"};

}  // namespace
