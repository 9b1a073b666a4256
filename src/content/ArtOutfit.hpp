#pragma once
#include <glm/glm.hpp>
#include <string>

namespace content {

enum class ArtHair { shortCut, longHair, bald, bun, curly };
enum class ArtHeadwear { none, cap, helmet, beanie, chefHat, mohawk, visor, topHat };
enum class ArtExtra { none, vest, coat, tie, backpack, stripes, scarf, apron, plaid };
enum class ArtTool { none, axe, chainsaw };

// What a character wears: the colour of every part and the pieces on top. A plain record; the
// character builder turns it into one skinned mesh and its material.
struct ArtOutfit {
    std::string name = "character";  // the material's name: say what it looks like
    glm::vec4 skin{0.93f, 0.74f, 0.59f, 1};
    glm::vec4 hairColour{0.36f, 0.23f, 0.13f, 1};
    glm::vec4 shirt{0.34f, 0.67f, 0.92f, 1};
    glm::vec4 sleeves{0.27f, 0.59f, 0.86f, 1};
    glm::vec4 trousers{0.2f, 0.31f, 0.51f, 1};
    glm::vec4 shoes{0.94f, 0.94f, 0.94f, 1};
    ArtHair hair = ArtHair::shortCut;
    ArtHeadwear headwear = ArtHeadwear::none;
    glm::vec4 headwearColour{1};
    ArtExtra extra = ArtExtra::none;
    glm::vec4 extraColour{1};
    ArtTool tool = ArtTool::none;
    float build = 1;        // shoulder width: 1 for most, more for a bruiser
    glm::vec4 tint{1};      // material colour over the vertex colours
    glm::vec3 emission{0};  // a glow of its own
};

}  // namespace content
