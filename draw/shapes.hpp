// Filled and outlined rounded rectangles, as rows of whole pixels, and thick lines, as triangles,
// in the renderer's pixels and blended by alpha.
#pragma once

#include <SDL_render.h>

namespace draw {

void fill_rounded(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, SDL_Color colour);
// A border of `width` inside the rect.
void stroke_rounded(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, float width,
                    SDL_Color colour);
void thick_line(SDL_Renderer* renderer, SDL_FPoint from, SDL_FPoint to, float width,
                SDL_Color colour);

}  // namespace draw
