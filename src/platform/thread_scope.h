#pragma once
// A collector or setting that holds on its thread while an object of it lives. The innermost
// one alive is the one Innermost() gives; when it ends, the one it hid comes back. A class
// derives from ThreadScope<itself>; its objects are neither copied nor moved.

template <class T>
class ThreadScope {
 public:
  ThreadScope(const ThreadScope&) = delete;
  ThreadScope& operator=(const ThreadScope&) = delete;

  // The innermost object alive on this thread, or nullptr.
  static T* Innermost() { return innermost_; }

 protected:
  ThreadScope() : outer_(innermost_) { innermost_ = static_cast<T*>(this); }
  ~ThreadScope() { innermost_ = outer_; }

 private:
  T* outer_;
  static inline thread_local T* innermost_ = nullptr;
};
