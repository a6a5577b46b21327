// Classes without behaviour that the scene binds by name: two holders of the hubs' first seven
// title-text nodes, which nothing reads, and a placeholder for the banner.
#pragma once

#include "scene/controller.hpp"
#include "scene/node_ref.hpp"
#include "scene/registry.hpp"

namespace hub {

// The fields both holder classes share; `Self` is the class the scene binds.
template <class Self>
class TitleTextHolder : public scene::Controller {
 public:
  scene::NodeRef WeekByWeekText;
  scene::NodeRef ParentalCareText;
  scene::NodeRef ChildBirthText;
  scene::NodeRef BirthControlText;
  scene::NodeRef NewBornText;
  scene::NodeRef BabyDevelopmentText;
  scene::NodeRef ChildHealth;

  static void describe(scene::ClassTable<Self>& t) {
    // Nothing reads them, so a scene may leave any of them unset.
    constexpr auto optional = scene::Binding::optional;
    t.field("WeekByWeekText", &Self::WeekByWeekText, optional);
    t.field("ParentalCareText", &Self::ParentalCareText, optional);
    t.field("ChildBirthText", &Self::ChildBirthText, optional);
    t.field("BirthControlText", &Self::BirthControlText, optional);
    t.field("NewBornText", &Self::NewBornText, optional);
    t.field("BabyDevelopmentText", &Self::BabyDevelopmentText, optional);
    t.field("ChildHealth", &Self::ChildHealth, optional);
  }
};

}  // namespace hub

class MenuesTexts final : public hub::TitleTextHolder<MenuesTexts> {};

class MenusTextsold final : public hub::TitleTextHolder<MenusTextsold> {};

class BannerAd final : public scene::Controller {
 public:
  static void describe(scene::ClassTable<BannerAd>&) {}
};
