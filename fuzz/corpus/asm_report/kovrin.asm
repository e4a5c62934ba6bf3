debug
#KOVRIN
#KOVRIN 28q2 anything
