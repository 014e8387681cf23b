// What an item reaches of its skin: the press mechanism, and the entry into
// the skin. Every call from the host (an export) and every
// timer callback runs inside one; they nest when the host calls back into the
// library from a notification handler. While any is open, what the skin
// deletes (items, images, the skin itself) stays alive, so code still on the
// stack never touches freed memory.
#pragma once

class CPressOwner;

class CSkinCalls {
  public:
    // The skin's presses and drags and the capture they hold.
    virtual CPressOwner& Presses() = 0;
    virtual void EnterCall() = 0;
    // Leaving the outermost call deletes what was held back, the skin included
    // when it was destroyed meanwhile.
    virtual void LeaveCall() = 0;

  protected:
    ~CSkinCalls() = default;
};

class CSkinCallScope {
  public:
    explicit CSkinCallScope(CSkinCalls* skin) : m_skin(skin) {
        if (m_skin != nullptr)
            m_skin->EnterCall();
    }
    CSkinCallScope(const CSkinCallScope&) = delete;
    CSkinCallScope& operator=(const CSkinCallScope&) = delete;
    ~CSkinCallScope() {
        if (m_skin != nullptr)
            m_skin->LeaveCall();
    }

  private:
    CSkinCalls* m_skin;
};
