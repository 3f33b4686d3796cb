// std::_Facet_Register, which MSVC's static runtime library provides: the standard library hands it
// each locale facet it makes for the module, and the module releases them when it unloads (a static
// object's destructor, so from the DLL's own atexit table, as MSVC's does).

#include <xfacet>

namespace {
class RegisteredFacets {
public:
    void Add(std::_Facet_base* facet) { head = new Node{facet, head}; }

    ~RegisteredFacets() {
        while (Node* node = head) {
            head = node->next;
            delete node->facet->_Decref();
            delete node;
        }
    }

private:
    struct Node {
        std::_Facet_base* facet;
        Node* next;
    };
    Node* head = nullptr;
};

RegisteredFacets registeredFacets;
}  // namespace

void __cdecl std::_Facet_Register(_Facet_base* facet) { registeredFacets.Add(facet); }
