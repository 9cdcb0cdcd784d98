#pragma once
// The layer matrix as scene data: the pairs of layers whose colliders never meet. Every other
// pair meets. It applies to the world's physics system when the object wakes and stays for the
// world's life; the game scene carries one, so that the runners' sensors (layer 8) never pair
// with each other:
//   {"type": "LayerCollisionMatrix", "fields": {"ignore": [{"a": 8, "b": 8}]}}

#include "engine/core/component.h"
#include "engine/data/type_registry.h"

#include <vector>

namespace engine {

struct LayerPair {
    int a = 0;
    int b = 0;
};

class LayerCollisionMatrix : public Component {
  public:
    std::vector<LayerPair> ignore;

    // A pair naming a layer outside 0 to 31 is warned about and left out.
    void Awake() override;
};

}  // namespace engine
