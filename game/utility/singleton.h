#pragma once
// One-of-a-kind components: the first active T in the world, or a new object carrying one. Once
// the instance is destroyed (or the game quits) Instance answers null for the rest of the run.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#include <mutex>
#include <typeinfo>

namespace game {

template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance(engine::World& world) {
        if (m_ShuttingDown) {
            engine::LogWarning("[Singleton] Instance '{}' already destroyed. Returning null.",
                               engine::DemangledName(typeid(T)));
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(m_Lock);
        if (!m_Instance) m_Instance = world.FindComponent<T>();
        if (!m_Instance) {
            engine::Object& holder =
                world.CreateObject(engine::DemangledName(typeid(T)) + " (Singleton)");
            m_Instance = &holder.AddComponent<T>();
        }
        return m_Instance.Get();
    }

    static void OnApplicationQuit() { m_ShuttingDown = true; }

    void OnDestroy() override { m_ShuttingDown = true; }

  private:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};

}  // namespace game
