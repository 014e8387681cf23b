// Holds back the deletion of items and images while a call into the skin is
// under way. A host may call back into the library from its notification
// handler (a reload, say, or the skin's own destruction) while an item's
// handler is still on the stack; what that nested call removes stays alive
// until the outermost call returns.
#pragma once

#include "Image.h"
#include "SkinItem.h"

#include <memory>
#include <vector>

class CDeferredDelete {
  public:
    CDeferredDelete() = default;
    CDeferredDelete(const CDeferredDelete&) = delete;
    CDeferredDelete& operator=(const CDeferredDelete&) = delete;

    void Enter() { ++m_depth; }
    // Deletes what was held back once the outermost call has left.
    void Leave() {
        if (--m_depth == 0)
            Flush();
    }
    bool InCall() const { return m_depth > 0; }

    void Retire(CSkinItem* item) { Retire(m_items, item); }
    void Retire(qv::Image* image) { Retire(m_images, image); }

    void Flush() {
        // A destructor may send a message that calls into the skin again (a
        // slider giving back the mouse capture): the nested call finds the
        // held lists empty instead of deleting their entries a second time.
        std::vector<std::unique_ptr<qv::Image>> images;
        std::vector<std::unique_ptr<CSkinItem>> items;
        images.swap(m_images);
        items.swap(m_items);
    }

  private:
    template <typename T> void Retire(std::vector<std::unique_ptr<T>>& held, T* object) {
        std::unique_ptr<T> owned(object);
        if (InCall())
            held.push_back(std::move(owned));
    }

    int m_depth = 0;
    std::vector<std::unique_ptr<CSkinItem>> m_items;
    std::vector<std::unique_ptr<qv::Image>> m_images;
};
